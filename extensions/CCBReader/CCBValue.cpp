/*
 * Tagged value boxes: each create fills one payload (an int or float in the union, the string, or
 * the array pointer), sets the type tag and autoreleases the box. Each getter checks the tag
 * first. On a mismatch it logs the failed condition and returns a neutral default: 0, 0.0f, false,
 * "" or null.
 */
#include "CCBReader/CCBValue.h"

#include "platform/CCCommon.h"

namespace tarra::extension {

// The colour box is autoreleased, so a caller that keeps it must retain it.
ccColor3BWapper* ccColor3BWapper::create(const ccColor3B& color) {
    auto* box = new ccColor3BWapper();
    box->color = color;
    box->autorelease();
    return box;
}

namespace {

CCBValue* newValue(CCBValue* value) {
    value->autorelease();
    return value;
}

}  // namespace

CCBValue* CCBValue::create(int value) {
    auto* v = new CCBValue();
    v->mValue.intValue = value;
    v->mType = kIntValue;
    return newValue(v);
}

CCBValue* CCBValue::create(float value) {
    auto* v = new CCBValue();
    v->mValue.floatValue = value;
    v->mType = kFloatValue;
    return newValue(v);
}

CCBValue* CCBValue::create(bool value) {
    auto* v = new CCBValue();
    // Stored as 1 or 0 in the int field; getBoolValue treats only 1 as true.
    v->mValue.intValue = value ? 1 : 0;
    v->mType = kBoolValue;
    return newValue(v);
}

CCBValue* CCBValue::create(unsigned char value) {
    auto* v = new CCBValue();
    // Widened into the int field; getByteValue masks it back to eight bits.
    v->mValue.intValue = value;
    v->mType = kUnsignedCharValue;
    return newValue(v);
}

CCBValue* CCBValue::create(const char* value) {
    auto* v = new CCBValue();
    // A null string is stored as empty.
    v->m_strValue = value ? value : "";
    v->mType = kStringValue;
    return newValue(v);
}

CCBValue* CCBValue::create(CCArray* value) {
    auto* v = new CCBValue();
    v->m_arrValue = value;
    v->mType = kArrayValue;
    return newValue(v);
}

// The logged text is the condition passed in, so each getter names the tag it wanted.
bool CCBValue::checkType(int wanted, const char* condition) const {
    if (mType == wanted) return true;
    CCLog("CCBValue: %s failed", condition);
    return false;
}

int CCBValue::getIntValue() const { return checkType(kIntValue, "mType == kIntValue") ? mValue.intValue : 0; }

float CCBValue::getFloatValue() const {
    return checkType(kFloatValue, "mType == kFloatValue") ? mValue.floatValue : 0.0f;
}

bool CCBValue::getBoolValue() const {
    // The tag must match, not just the number: create(1) is an int box, so asking it for a bool
    // logs a mismatch and answers false.
    return checkType(kBoolValue, "mType == kBoolValue") && mValue.intValue == 1;
}

unsigned char CCBValue::getByteValue() const {
    return checkType(kUnsignedCharValue, "mType == kUnsignedCharValue")
               ? static_cast<unsigned char>(mValue.intValue & 0xFF)
               : 0;
}

const char* CCBValue::getStringValue() const {
    // On a mismatch this returns a string literal; on a match the pointer stays valid only while
    // this box and its string stay unchanged.
    return checkType(kStringValue, "mType == kStringValue") ? m_strValue.c_str() : "";
}

CCArray* CCBValue::getArrayValue() const {
    // A mismatch yields null, so callers must check the result before using it.
    return checkType(kArrayValue, "mType == kArrayValue") ? m_arrValue : nullptr;
}

}  // namespace tarra::extension
