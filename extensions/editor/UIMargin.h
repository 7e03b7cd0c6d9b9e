// Space kept free around a widget inside a layout container, in points.
#pragma once

namespace tarra::extension {

class UIMargin {
public:
    UIMargin() = default;
    UIMargin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    void setMargin(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    // Exact comparison: margins come from files and setters, never from arithmetic.
    bool equals(const UIMargin& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

static const UIMargin UIMarginZero;

}  // namespace tarra::extension
