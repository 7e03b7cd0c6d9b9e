// The leak check of the sanitizer build at exit. Mesa's GL dispatch library keeps the names of the
// GL functions it was asked for, its software driver a few blocks of its own, and fontconfig its
// configuration, all for the life of the process: those are not the game's leaks. Anything else
// still fails the run. The tests name the same libraries in tests/lsan.supp, given to them by
// ctest; the game is started by hand, so it carries its own.
#include <dlfcn.h>
#include <link.h>

#include "sanitizer/LeakReport.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglapi.so\n"
           "leak:swrast_dri.so\n"
           "leak:libfontconfig.so\n";
}

// As the tests do: the table of suppressions used would be printed at every exit. LSAN_OPTIONS
// still overrides it.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace tarravel {

void keepLibrariesForLeakReport() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace tarravel
