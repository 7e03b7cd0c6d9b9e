// Properties shared by the control loaders; abstract.
#pragma once

#include "CCBReader/CCNodeLoader.h"
#include "controls/CCControl.h"

namespace tarra::extension {

// Has no loader() factory or createCCNode override, so it only adds shared handling for subclasses
// such as the button loader.
class CCControlLoader : public CCNodeLoader {
public:
protected:
    void onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck,
                              CCBReader* pCCBReader) override;
    // Receives ccControl action bindings.
    void onHandlePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                        ControlBlockBinding* pBlockCCControlData,
                                        CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
