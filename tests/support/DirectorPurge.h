// Ending the shared director as an application's last frame does, for tests of what outlives it.
#pragma once

namespace tarra {
class CCDirector;
}

namespace tarra_test {

// Ends the shared director and runs the main loop that purges it (its scheduler's work, its scene
// and the shared caches go), then returns the director made after it. The purge frees GL objects
// that earlier tests of the program may have made: the headless context is current for it.
tarra::CCDirector* purgeSharedDirector();

}  // namespace tarra_test
