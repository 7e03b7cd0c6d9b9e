/*
 * Supplies autoreleased CCMenuLoader instances whose createCCNode returns a fresh CCMenu for each
 * menu record.
 */
#include "CCBReader/CCMenuLoader.h"

#include <cstring>

namespace tarra::extension {

CCMenuLoader* CCMenuLoader::loader() {
    auto* loader = new CCMenuLoader();
    loader->autorelease();
    return loader;
}

CCNode* CCMenuLoader::createCCNode(CCNode*, CCBReader*) { return CCMenu::create(); }

}  // namespace tarra::extension
