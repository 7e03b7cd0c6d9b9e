// Implemented by objects that take the named nodes and custom properties of a document.
#pragma once

#include "CCBReader/CCBValue.h"
#include "scene/CCNode.h"

namespace tarra::extension {

class CCBMemberVariableAssigner {
public:
    virtual ~CCBMemberVariableAssigner() = default;
    virtual bool assignMember(CCObject* target, const char* memberVariableName, CCNode* node) = 0;
    virtual bool assignCustomProperty(CCObject* target, const char* memberVariableName, CCBValue* value) {
        (void)target;
        (void)memberVariableName;
        (void)value;
        return false;
    }
};

}  // namespace tarra::extension
