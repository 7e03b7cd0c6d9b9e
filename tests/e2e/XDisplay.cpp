/*
 * Each function opens its own short-lived Xlib connection and closes it before returning. One only
 * checks that the display accepts connections. The other sends the window a WM_PROTOCOLS client
 * message carrying WM_DELETE_WINDOW, as a window manager does when the user closes a window.
 */
#include "XDisplay.h"

#include <X11/Xlib.h>

#include <cstring>

namespace tarra_test {

bool displayAnswers(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

bool sendCloseRequest(const char* displayName, unsigned long window) {
    Display* display = XOpenDisplay(displayName);
    if (!display) return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the data be read as longs, which the data.l slots below rely on.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

}  // namespace tarra_test
