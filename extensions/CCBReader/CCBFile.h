// Placeholder node of an embedded document: holds the embedded tree's root until the reader swaps
// it in.
#pragma once

#include "scene/CCNode.h"

namespace tarra::extension {

class CCBFile : public CCNode {
public:
    ~CCBFile() override;
    static CCBFile* create();

    CCNode* getCCBFileNode() const { return mCCBFileNode; }
    void setCCBFileNode(CCNode* node);

private:
    CCNode* mCCBFileNode = nullptr;
};

}  // namespace tarra::extension
