// Typed scalars of scene-editor documents (custom properties, keyframe and base values) and the
// boxed colour used for Color3 keyframes.
#pragma once

#include <string>

#include "base/CCArray.h"
#include "base/CCObject.h"
#include "renderer/ccTypes.h"

namespace tarra::extension {

class ccColor3BWapper : public CCObject {
public:
    static ccColor3BWapper* create(const ccColor3B& color);
    const ccColor3B& getColor() const { return color; }

private:
    ccColor3B color{0, 0, 0};
};

enum { kIntValue = 0, kFloatValue, kBoolValue, kUnsignedCharValue, kStringValue, kArrayValue };

class CCBValue : public CCObject {
public:
    static CCBValue* create(int value);
    static CCBValue* create(float value);
    static CCBValue* create(bool value);
    static CCBValue* create(unsigned char value);
    static CCBValue* create(const char* value);
    // The array is not retained: the creator keeps it alive.
    static CCBValue* create(CCArray* value);

    // A getter used on another kind reports it and answers zero or empty.
    int getIntValue() const;
    float getFloatValue() const;
    bool getBoolValue() const;
    unsigned char getByteValue() const;
    const char* getStringValue() const;
    CCArray* getArrayValue() const;
    int getType() const { return mType; }

private:
    bool checkType(int wanted, const char* condition) const;

    union {
        int intValue;
        float floatValue;
    } mValue{0};
    std::string m_strValue;
    CCArray* m_arrValue = nullptr;
    int mType = kIntValue;
};

}  // namespace tarra::extension
