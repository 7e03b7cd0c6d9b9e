// Transform and colour of one bone pose, key frame or skin.
#pragma once

#include "base/CCObject.h"
#include "renderer/ccTypes.h"

namespace tarra {
namespace extension {

class CCBaseData : public CCObject {
public:
    CCBaseData() = default;

    // Copies all thirteen fields of the source.
    virtual void copy(const CCBaseData* node);
    // this = to - from; with limit, the skews are brought one step toward [-pi, pi].
    virtual void subtract(CCBaseData* from, CCBaseData* to, bool limit);
    virtual void setColor(const ccColor4B& color);
    // Each channel cut to its low byte.
    virtual ccColor4B getColor();

    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    // Radians; skewX == -skewY expresses a plain rotation.
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Extra rotation added when tweening toward this record.
    float tweenRotation = 0.0f;
    bool useColor = false;
    // Ints, not bytes: differences may be negative or exceed 255.
    int a = 255;
    int r = 255;
    int g = 255;
    int b = 255;

private:
    using CCObject::copy;
};

}  // namespace extension
}  // namespace tarra
