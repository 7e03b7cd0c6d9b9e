/*
 * Handles the properties common to every control loader, sitting between the concrete control
 * loaders and CCNodeLoader. It claims enabled, selected and ccControl, and forwards every other
 * name upward.
 */
#include "CCBReader/CCControlLoader.h"

#include <cstring>

namespace tarra::extension {

// enabled and selected go straight to the CCControl setters; pNode must be a CCControl, since
// static_cast performs no check.
void CCControlLoader::onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                           bool pCheck, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControl*>(pNode);
    if (std::strcmp(pPropertyName, "enabled") == 0) {
        node->setEnabled(pCheck);
    } else if (std::strcmp(pPropertyName, "selected") == 0) {
        node->setSelected(pCheck);
    } else {
        CCNodeLoader::onHandlePropTypeBool(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

void CCControlLoader::onHandlePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent,
                                                     const char* pPropertyName,
                                                     ControlBlockBinding* pBlockCCControlData,
                                                     CCBReader* pCCBReader) {
    // A ccControl binding wires its target, handler and control events into the control. A null
    // binding leaves the control unwired and is not forwarded to CCNodeLoader either.
    auto* node = static_cast<CCControl*>(pNode);
    if (std::strcmp(pPropertyName, "ccControl") == 0) {
        if (pBlockCCControlData) {
            node->addTargetWithActionForControlEvents(pBlockCCControlData->mTarget,
                                                      pBlockCCControlData->mSELCCControlHandler,
                                                      pBlockCCControlData->mControlEvents);
        }
    } else {
        CCNodeLoader::onHandlePropTypeBlockCCControl(pNode, pParent, pPropertyName, pBlockCCControlData,
                                                     pCCBReader);
    }
}

}  // namespace tarra::extension
