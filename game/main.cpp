// The program's entry: the application delegate, the window "TarravelOne" with its GL view, and
// the application's run loop until the window closes.
#include <cstdlib>

#include "AppDelegate.h"
#include "platform/CCApplication.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/EAGLView.h"
#ifdef TARRA_LEAK_REPORT
#include "sanitizer/LeakReport.h"
#endif

using namespace tarra;

int main() {
    // OpenAL logs every driver it probes unless asked not to; a player's own setting wins. Set
    // here, before any thread runs: the audio system starts on a worker thread.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Settings live under ~/.config/Tarravel.
    CCFileUtilsLinux::setApplicationName("Tarravel");
    tarravel::AppDelegate app;
    EAGLView* view = EAGLView::initWithFrame(200, 200, 1136, 640, "TarravelOne");
    if (!view) {
        CCLog("Tarravel cannot start: no window with an OpenGL context could be opened");
        return 1;
    }
    int result = CCApplication::sharedApplication()->run();
#ifdef TARRA_LEAK_REPORT
    tarravel::keepLibrariesForLeakReport();
#endif
    delete view;
    return result;
}
