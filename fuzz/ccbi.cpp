// Scene-editor documents from untrusted bytes, read from memory by plain-node loaders (no GL
// context, so only classes that need none are offered), then their timelines stepped and every
// sequence started once.
#include <cstddef>
#include <cstdint>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBFileLoader.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "actions/CCActionManager.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"

using namespace tarra;
using namespace tarra::extension;

// Fontconfig keeps its configuration for the life of the process: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

void stepFrames(int frames) {
    for (int i = 0; i < frames; i++) CCDirector::sharedDirector()->getActionManager()->update(0.25f);
}

void releaseDocumentBindings(CCNode* node) {
    if (auto* manager = dynamic_cast<CCBAnimationManager*>(node->getUserObject())) {
        manager->getDocumentOutletNodes()->removeAllObjects();
        manager->getDocumentCallbackNodes()->removeAllObjects();
    }
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) { releaseDocumentBindings(static_cast<CCNode*>(child)); }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::library();
        library->registerCCNodeLoader("CCNode", CCNodeLoader::loader());
        library->registerCCNodeLoader("CCBFile", CCBFileLoader::loader());
        auto* reader = new CCBReader(library);
        auto* document = new CCData(data, size);
        CCNode* root = reader->readNodeGraphFromData(document, nullptr, CCSize(480, 320));
        document->release();
        if (root) {
            root->retain();
            root->onEnter();
            stepFrames(4);
            if (auto* manager = dynamic_cast<CCBAnimationManager*>(root->getUserObject())) {
                CCObject* object = nullptr;
                CCARRAY_FOREACH(manager->getSequences(), object) {
                    manager->runAnimationsForSequenceIdTweenDuration(
                        static_cast<CCBSequence*>(object)->getSequenceId(), 0.5f);
                    stepFrames(2);
                }
            }
            root->onExit();
            root->cleanup();
            // A script-controlled document's outlet and callback lists hold its nodes while the
            // root holds the manager: the script side breaks that cycle when it has bound them.
            releaseDocumentBindings(root);
            root->release();
        }
        reader->release();
    }
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
