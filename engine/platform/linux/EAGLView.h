// The platform view: a GLFW window with a compatibility OpenGL context. Left-button presses,
// drags and releases become single touches of the GL view protocol; every other mouse, scroll and
// key event goes to the queued event dispatcher. It zooms its window, switches to and from full
// screen (Escape leaves it) and locks the GL context around each frame.
#pragma once

#include <chrono>
#include <mutex>

struct GLFWwindow;
struct GLFWmonitor;

namespace tarra {

class MacEventDelegate;
struct ccInputEvent;

class EAGLView {
public:
    // The view made by the last successful initWithFrame, or null.
    static EAGLView* sharedEGLView();

    // Creates the window with a content of width x height at (x, y): a double-buffered GL 2.1
    // compatibility context with depth 24 and stencil 8. Sets the shared GL view's frame size.
    // Null, with a log line, when there is no display or no such context.
    static EAGLView* initWithFrame(int x, int y, int width, int height, const char* title);
    ~EAGLView();

    void lockOpenGLContext();
    void unlockOpenGLContext();
    // Presents the frame drawn since the last flush.
    void flushBuffer();
    // Redraws at once after a size change, inside the GL lock.
    void reshape();

    // The content size in window units, truncated.
    int getWidth() const;
    int getHeight() const;

    float getFrameZoomFactor() const { return m_frameZoomFactor; }
    // Scales the window (centred on the primary monitor), the viewport and the mouse by `zoom`.
    void setFrameZoomFactor(float zoom);
    bool isFullScreen() const { return m_isFullScreen; }
    void setFullScreen(bool fullscreen);

    MacEventDelegate* getEventDelegate() const { return m_eventDelegate; }
    void setEventDelegate(MacEventDelegate* delegate) { m_eventDelegate = delegate; }

    // Detaches the view from the engine (the director was purged): the window is hidden and no
    // longer presents or redraws.
    void removeFromSuperview();
    bool isAttached() const { return m_attached; }

    // Waits for window events until `deadline` and handles them.
    void waitEventsUntil(std::chrono::steady_clock::time_point deadline);
    GLFWwindow* getWindow() const { return m_window; }

    // Mouse input in window coordinates (origin top-left), as the window reports it.
    void mouseButton(int button, bool pressed, double x, double y);
    void mouseMovedTo(double x, double y);
    void scrollWheel(double dx, double dy, double x, double y);
    void mouseEnteredOrExited(bool entered, double x, double y);
    void key(int key, int action, int mods);

private:
    explicit EAGLView(GLFWwindow* window);
    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

    void installCallbacks();
    void queue(ccInputEvent& event);
    // Hands one left-button touch phase to the director's GL view, in unzoomed view units.
    void touch(int phase, double x, double y);

    GLFWwindow* m_window;
    std::recursive_mutex m_contextLock;
    MacEventDelegate* m_eventDelegate = nullptr;
    bool m_attached = true;
    bool m_isFullScreen = false;
    int m_originalWinRect[4] = {};
    float m_frameZoomFactor = 1.0f;
    // One identifier per left press, kept for its drags and its release.
    int m_eventNumber = 0;
    bool m_leftDown = false;
    int m_otherButtonsDown = 0;
    unsigned int m_modifiers = 0;
    bool m_closeRequested = false;
};

}  // namespace tarra
