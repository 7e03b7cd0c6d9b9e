/*
 * Owns one retained reference to the embedded root, taken on set and dropped on replacement or
 * destruction.
 */
#include "CCBReader/CCBFile.h"

namespace tarra::extension {

CCBFile::~CCBFile() { CC_SAFE_RELEASE(mCCBFileNode); }

CCBFile* CCBFile::create() {
    auto* file = new CCBFile();
    file->autorelease();
    return file;
}

void CCBFile::setCCBFileNode(CCNode* node) {
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(mCCBFileNode);
    mCCBFileNode = node;
}

}  // namespace tarra::extension
