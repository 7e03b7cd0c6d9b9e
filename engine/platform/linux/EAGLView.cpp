/*
 * Owns the GLFW window and OpenGL context behind the engine's GL view, and turns the window's
 * input into engine input. initWithFrame creates a hidden window, places it, installs callbacks
 * that reach this object through the window's user pointer, publishes it as the shared view and
 * then shows it. Left-button presses, drags and releases become single touches sent to the
 * director's GL view. Other buttons, drags, the wheel, crossings and keys become ccInputEvents
 * queued on the event dispatcher, and typed text also goes to the IME dispatcher. Pointer
 * coordinates are divided by the frame zoom factor. Once removeFromSuperview clears m_attached,
 * touches, redraws, swaps and close handling stop.
 */
#include "platform/linux/EAGLView.h"

#include <GLFW/glfw3.h>

#include <vector>

#include "director/CCDirector.h"
#include "director/CCIMEDispatcher.h"
#include "platform/CCCommon.h"
#include "platform/CCEventDispatcher.h"
#include "platform/ccUTF8.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/ccWindowPlacement.h"

namespace tarra {

namespace {

// The one view returned by sharedEGLView. initWithFrame sets it and that view's destructor clears
// it.
EAGLView* s_sharedView = nullptr;

enum TouchPhase { kTouchBegin, kTouchMove, kTouchEnd };

// Valid only after installCallbacks has stored the view as the window's user pointer.
EAGLView* viewOf(GLFWwindow* window) { return static_cast<EAGLView*>(glfwGetWindowUserPointer(window)); }

void onError(int code, const char* description) { CCLog("GLFW error %d: %s", code, description); }

// Maps GLFW's modifier flags onto the engine's; flags with no engine counterpart are dropped.
unsigned int modifierBits(int mods) {
    unsigned int bits = 0;
    if (mods & GLFW_MOD_SHIFT) bits |= kCCEventModifierShift;
    if (mods & GLFW_MOD_CONTROL) bits |= kCCEventModifierControl;
    if (mods & GLFW_MOD_ALT) bits |= kCCEventModifierAlt;
    if (mods & GLFW_MOD_SUPER) bits |= kCCEventModifierSuper;
    return bits;
}

// Relies on GLFW numbering the left and right shift, control, alt and super keys as one
// consecutive range.
bool isModifierKey(int key) { return key >= GLFW_KEY_LEFT_SHIFT && key <= GLFW_KEY_RIGHT_SUPER; }

// Every monitor GLFW knows, the primary first (GLFW lists it first).
std::vector<ccMonitorArea> monitorAreas() {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<ccMonitorArea> areas;
    for (int i = 0; i < count; ++i) {
        ccMonitorArea area{};
        glfwGetMonitorPos(monitors[i], &area.bounds.x, &area.bounds.y);
        // A monitor without a video mode keeps zero bounds.
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) {
            area.bounds.width = mode->width;
            area.bounds.height = mode->height;
        }
        glfwGetMonitorWorkarea(monitors[i], &area.workArea.x, &area.workArea.y, &area.workArea.width,
                               &area.workArea.height);
        areas.push_back(area);
    }
    return areas;
}

// Puts the window's content at (x, y), or, when the window with its decorations would not lie
// wholly on the work area of the monitor holding that point, centres it on that work area.
void placeOnMonitor(GLFWwindow* window, int x, int y) {
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    // Zero without a window manager, or before it has told its frame.
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
    // Example: content at (100, 100) with a 5-pixel left border and a 30-pixel title bar makes the
    // outer rectangle start at (95, 70). A placement found for it is shifted back by the same
    // frame.
    const ccWindowRect requested{x - left, y - top, width + left + right, height + top + bottom};
    ccWindowRect placed{};
    if (ccPlaceWindowOnMonitors(monitorAreas(), x, y, requested, &placed)) {
        x = placed.x + left;
        y = placed.y + top;
    }
    glfwSetWindowPos(window, x, y);
}

}  // namespace

EAGLView* EAGLView::sharedEGLView() { return s_sharedView; }

EAGLView::EAGLView(GLFWwindow* window) : m_window(window) {}

EAGLView* EAGLView::initWithFrame(int x, int y, int width, int height, const char* title) {
    // Set before glfwInit, so initialisation failures are logged too.
    glfwSetErrorCallback(onError);
    if (!glfwInit()) {
        CCLog("EAGLView: cannot open the window: no display");
        return nullptr;
    }
    glfwDefaultWindowHints();
    // Asks for an OpenGL 2.1 context of any profile with 8-bit alpha, a 24-bit depth buffer and an
    // 8-bit stencil buffer. The window has a fixed size and stays hidden until fully set up.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, title ? title : "", nullptr, nullptr);
    if (!window) {
        CCLog("No OpenGL pixel format");
        // GLFW is terminated again, so a failed attempt leaves it uninitialised.
        glfwTerminate();
        return nullptr;
    }
    placeOnMonitor(window, x, y);
    glfwMakeContextCurrent(window);
    // Waits for one vertical retrace per buffer swap.
    glfwSwapInterval(1);

    EAGLView* view = new EAGLView(window);
    view->m_eventDelegate = CCEventDispatcher::sharedDispatcher();
    view->installCallbacks();
    // Published before setFrameSize is called and before the window is shown.
    s_sharedView = view;
    CCEGLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    glfwShowWindow(window);
    return view;
}

EAGLView::~EAGLView() {
    // glfwTerminate shuts GLFW down entirely, together with any other window it still holds.
    if (s_sharedView == this) s_sharedView = nullptr;
    glfwDestroyWindow(m_window);
    glfwTerminate();
}

void EAGLView::installCallbacks() {
    // Stored before any callback is set, since each callback finds the view through this pointer.
    // The cursor is read once, so a button event that comes before any motion still has a
    // position.
    glfwSetWindowUserPointer(m_window, this);
    glfwGetCursorPos(m_window, &m_cursorX, &m_cursorY);
    // Buttons, wheel and crossings take the position of the last motion event: asking the
    // server for the pointer would give where it is now, past events still queued.
    glfwSetMouseButtonCallback(m_window, [](GLFWwindow* w, int button, int action, int) {
        EAGLView* view = viewOf(w);
        view->mouseButton(button, action == GLFW_PRESS, view->m_cursorX, view->m_cursorY);
    });
    glfwSetCursorPosCallback(m_window, [](GLFWwindow* w, double x, double y) {
        EAGLView* view = viewOf(w);
        view->m_cursorX = x;
        view->m_cursorY = y;
        view->mouseMovedTo(x, y);
    });
    glfwSetScrollCallback(m_window, [](GLFWwindow* w, double dx, double dy) {
        EAGLView* view = viewOf(w);
        view->scrollWheel(dx, dy, view->m_cursorX, view->m_cursorY);
    });
    glfwSetCursorEnterCallback(m_window, [](GLFWwindow* w, int entered) {
        EAGLView* view = viewOf(w);
        view->mouseEnteredOrExited(entered == GLFW_TRUE, view->m_cursorX, view->m_cursorY);
    });
    glfwSetKeyCallback(m_window, [](GLFWwindow* w, int key, int, int action, int mods) {
        viewOf(w)->key(key, action, mods);
    });
    // Typed text goes to whatever text input is attached (text fields, edit boxes); the key
    // events still reach the event queue as well.
    glfwSetCharCallback(m_window, [](GLFWwindow*, unsigned int codepoint) {
        char utf8[8] = {};
        const int length = ccUnicharToUTF8(codepoint, utf8);
        if (length > 0) CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8, length);
    });
    // A framebuffer size change redraws the scene at once through reshape.
    glfwSetFramebufferSizeCallback(m_window, [](GLFWwindow* w, int, int) { viewOf(w)->reshape(); });
    glfwSetWindowCloseCallback(m_window, [](GLFWwindow* w) {
        EAGLView* view = viewOf(w);
        // GLFW's close flag is cleared so the window stays open; the director decides when it
        // goes.
        glfwSetWindowShouldClose(w, GLFW_FALSE);
        // Closing the window ends the director; its purge at the next frame ends the frame timer.
        if (view->m_closeRequested || !view->m_attached) return;
        // m_closeRequested makes repeated close requests end the director only once; a detached
        // view ignores them.
        view->m_closeRequested = true;
        CCDirector::sharedDirector()->end();
    });
}

void EAGLView::lockOpenGLContext() {
    // The lock is held until unlockOpenGLContext. The context is made current on the calling
    // thread only when it is not current already.
    m_contextLock.lock();
    if (glfwGetCurrentContext() != m_window) glfwMakeContextCurrent(m_window);
}

void EAGLView::unlockOpenGLContext() { m_contextLock.unlock(); }

void EAGLView::flushBuffer() {
    // Once the view is detached, frames are no longer presented.
    if (m_attached) glfwSwapBuffers(m_window);
}

void EAGLView::reshape() {
    if (!m_attached) return;
    lockOpenGLContext();
    // Draws a frame immediately while holding the context lock.
    CCDirector::sharedDirector()->drawScene();
    unlockOpenGLContext();
}

int EAGLView::getWidth() const {
    int width = 0;
    // The window size is in screen coordinates, which GLFW can report differently from the
    // framebuffer size in pixels.
    glfwGetWindowSize(m_window, &width, nullptr);
    return width;
}

int EAGLView::getHeight() const {
    int height = 0;
    glfwGetWindowSize(m_window, nullptr, &height);
    return height;
}

void EAGLView::setFrameZoomFactor(float zoom) {
    // Refuses zero, negative values and NaN.
    if (!(zoom > 0.0f)) return;
    m_frameZoomFactor = zoom;
    // From the engine's (unzoomed) frame size, so that zooms do not compound.
    const CCSize& frame = CCEGLView::sharedOpenGLView()->getFrameSize();
    // Example: a 480 x 320 frame at zoom 2 gives a 960 x 640 window, centred on a 1920 x 1080
    // primary monitor at (480, 220).
    int width = static_cast<int>(frame.width * zoom);
    int height = static_cast<int>(frame.height * zoom);
    // In full screen only the factor is stored, and the window's size is left alone.
    if (!m_isFullScreen) {
        glfwSetWindowSize(m_window, width, height);
        if (const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor())) {
            glfwSetWindowPos(m_window, (mode->width - width) / 2, (mode->height - height) / 2);
        }
    }
    if (m_attached) {
        CCDirector* director = CCDirector::sharedDirector();
        // The viewport is reset only once the director has a GL view.
        if (director->getOpenGLView()) director->setViewport();
    }
}

void EAGLView::setFullScreen(bool fullscreen) {
    if (fullscreen == m_isFullScreen) return;
    if (fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            CCLog("EAGLView: no monitor to go full screen on");
            return;
        }
        // The windowed position and size are saved so that leaving full screen restores them.
        glfwGetWindowPos(m_window, &m_originalWinRect[0], &m_originalWinRect[1]);
        glfwGetWindowSize(m_window, &m_originalWinRect[2], &m_originalWinRect[3]);
        glfwSetWindowMonitor(m_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(m_window, nullptr, m_originalWinRect[0], m_originalWinRect[1],
                             m_originalWinRect[2], m_originalWinRect[3], 0);
    }
    m_isFullScreen = fullscreen;
}

void EAGLView::removeFromSuperview() {
    // The window is hidden, not destroyed. The flag stops touches, redraws, swaps and close
    // handling.
    m_attached = false;
    glfwHideWindow(m_window);
}

void EAGLView::waitEventsUntil(std::chrono::steady_clock::time_point deadline) {
    // Blocks for events at most until the deadline, and only polls once the deadline has passed.
    double seconds = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (seconds > 0.0) {
        glfwWaitEventsTimeout(seconds);
    } else {
        glfwPollEvents();
    }
}

void EAGLView::touch(int phase, double x, double y) {
    if (!m_attached) return;
    CCEGLViewProtocol* glView = CCDirector::sharedDirector()->getOpenGLView();
    if (!glView) return;
    // The touch id is the press counter, so one press, its drags and its release share an id, and
    // the next press gets a new one.
    int id = m_eventNumber;
    // Example: at zoom 2, a cursor at x 300 becomes 150 in frame coordinates.
    float xs = static_cast<float>(x) / m_frameZoomFactor;
    float ys = static_cast<float>(y) / m_frameZoomFactor;
    if (phase == kTouchBegin) {
        glView->handleTouchesBegin(1, &id, &xs, &ys);
    } else if (phase == kTouchMove) {
        glView->handleTouchesMove(1, &id, &xs, &ys);
    } else {
        glView->handleTouchesEnd(1, &id, &xs, &ys);
    }
}

void EAGLView::queue(ccInputEvent& event) {
    if (!m_eventDelegate) return;
    // Every queued event carries the modifiers recorded by the latest key event; the timestamp is
    // in seconds since GLFW was initialised.
    event.modifiers = m_modifiers;
    event.timestamp = glfwGetTime();
    m_eventDelegate->queueEvent(event);
}

void EAGLView::mouseButton(int button, bool pressed, double x, double y) {
    if (button == GLFW_MOUSE_BUTTON_LEFT) {
        if (pressed) {
            ++m_eventNumber;
            m_leftDown = true;
            touch(kTouchBegin, x, y);
        } else if (m_leftDown) {
            m_leftDown = false;
            touch(kTouchEnd, x, y);
        }
        return;
    }
    bool right = button == GLFW_MOUSE_BUTTON_RIGHT;
    if (pressed) {
        // One bit per GLFW button number, so drags can tell which buttons are held.
        m_otherButtonsDown |= 1 << button;
    } else {
        m_otherButtonsDown &= ~(1 << button);
    }
    ccInputEvent event;
    // Button 1 is the right button, and 2 is any other non-left button.
    event.button = right ? 1 : 2;
    if (right) {
        event.type = pressed ? kCCEventRightMouseDown : kCCEventRightMouseUp;
    } else {
        event.type = pressed ? kCCEventOtherMouseDown : kCCEventOtherMouseUp;
    }
    event.x = static_cast<float>(x) / m_frameZoomFactor;
    event.y = static_cast<float>(y) / m_frameZoomFactor;
    queue(event);
}

void EAGLView::mouseMovedTo(double x, double y) {
    if (m_leftDown) {
        touch(kTouchMove, x, y);
        return;
    }
    // Plain moves are not reported (the window does not track the mouse), drags with the other
    // buttons are.
    if (!m_otherButtonsDown) return;
    ccInputEvent event;
    // When the right button and another button are both held, the drag is reported as a right
    // drag.
    bool right = (m_otherButtonsDown & (1 << GLFW_MOUSE_BUTTON_RIGHT)) != 0;
    event.type = right ? kCCEventRightMouseDragged : kCCEventOtherMouseDragged;
    event.button = right ? 1 : 2;
    event.x = static_cast<float>(x) / m_frameZoomFactor;
    event.y = static_cast<float>(y) / m_frameZoomFactor;
    queue(event);
}

void EAGLView::scrollWheel(double dx, double dy, double x, double y) {
    ccInputEvent event;
    event.type = kCCEventScrollWheel;
    event.scrollX = static_cast<float>(dx);
    event.scrollY = static_cast<float>(dy);
    event.x = static_cast<float>(x) / m_frameZoomFactor;
    event.y = static_cast<float>(y) / m_frameZoomFactor;
    queue(event);
}

void EAGLView::mouseEnteredOrExited(bool entered, double x, double y) {
    ccInputEvent event;
    event.type = entered ? kCCEventMouseEntered : kCCEventMouseExited;
    event.x = static_cast<float>(x) / m_frameZoomFactor;
    event.y = static_cast<float>(y) / m_frameZoomFactor;
    queue(event);
}

void EAGLView::key(int key, int action, int mods) {
    // Updated before queueing, so this key event carries the new modifier state.
    m_modifiers = modifierBits(mods);
    ccInputEvent event;
    event.keyCode = key;
    // Modifier keys report only a change of flags, for presses and releases alike.
    if (isModifierKey(key)) {
        event.type = kCCEventFlagsChanged;
    } else {
        event.type = action == GLFW_RELEASE ? kCCEventKeyUp : kCCEventKeyDown;
    }
    queue(event);
    // Presses and repeats both count, so holding Backspace keeps deleting.
    if (action != GLFW_RELEASE) {
        if (key == GLFW_KEY_BACKSPACE) CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) {
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
        }
    }
    // Escape leaves full screen; the key is still queued like any other.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS && m_isFullScreen) setFullScreen(false);
}

}  // namespace tarra
