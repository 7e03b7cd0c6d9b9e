// Sends a window the close request a window manager sends when the user closes it. Kept apart
// from the tests because Xlib's macros clash with GoogleTest's names.
#pragma once

namespace tarra_test {

bool sendCloseRequest(const char* display, unsigned long window);

}  // namespace tarra_test
