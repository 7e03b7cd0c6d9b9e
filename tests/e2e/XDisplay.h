// The Xlib calls of the window tests, kept apart from them because Xlib's macros clash with
// GoogleTest's names.
#pragma once

namespace tarra_test {

// Whether an X server accepts connections on the display.
bool displayAnswers(const char* display);

// Sends a window the close request a window manager sends when the user closes it.
bool sendCloseRequest(const char* display, unsigned long window);

}  // namespace tarra_test
