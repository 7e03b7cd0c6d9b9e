/*
 * Ends the shared director with the headless GL context current, runs one main-loop pass to purge
 * it, then calls end on the shared director caller when one exists.
 */
#include "DirectorPurge.h"

#include "HeadlessGL.h"
#include "director/CCDirector.h"
#include "platform/linux/CCDirectorCaller.h"

namespace tarra_test {

tarra::CCDirector* purgeSharedDirector() {
    HeadlessGL::shared();
    tarra::CCDirector* ended = tarra::CCDirector::sharedDirector();
    ended->end();
    ended->mainLoop();
    if (tarra::CCDirectorCaller* caller = tarra::CCDirectorCaller::sharedDirectorCaller()) caller->end();
    return tarra::CCDirector::sharedDirector();
}

}  // namespace tarra_test
