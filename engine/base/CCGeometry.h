// The engine's 2D float geometry values: points (also used as vectors), sizes and rectangles, and
// the parsers of their brace text forms found in sprite-sheet property lists.
#pragma once

namespace tarra {

class CCSize;

class CCPoint {
public:
    float x;
    float y;

    constexpr CCPoint() : x(0.0f), y(0.0f) {}
    constexpr CCPoint(float x, float y) : x(x), y(y) {}
    constexpr CCPoint(const CCPoint& other) = default;
    explicit CCPoint(const CCSize& size);
    CCPoint& operator=(const CCPoint& other) = default;
    CCPoint& operator=(const CCSize& size);

    CCPoint operator+(const CCPoint& right) const { return CCPoint(x + right.x, y + right.y); }
    CCPoint operator-(const CCPoint& right) const { return CCPoint(x - right.x, y - right.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    // Division by zero is not guarded and follows IEEE rules.
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }

    void setPoint(float x, float y);
    // Both components within FLT_EPSILON (strictly).
    bool equals(const CCPoint& target) const;
    // Both components of target within [this - variance, this + variance], ends included.
    bool fuzzyEquals(const CCPoint& target, float variance) const;

    float getLength() const;
    float dot(const CCPoint& other) const { return x * other.x + y * other.y; }
    float cross(const CCPoint& other) const { return x * other.y - y * other.x; }
    // The complex product: turns this vector by the angle of other and scales it by its length.
    CCPoint rotate(const CCPoint& other) const {
        return CCPoint(x * other.x - y * other.y, x * other.y + y * other.x);
    }
    // This vector divided by its length; a zero vector gives (1, 0).
    CCPoint normalize() const;
    // atan2(y, x) in radians.
    float getAngle() const;
    // Signed angle in radians from this vector to other; below FLT_EPSILON it is exactly 0.
    float getAngle(const CCPoint& other) const;
    // Turns this point about pivot by angle radians, from +x towards +y.
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;
    // this * (1 - alpha) + other * alpha; alpha is not clamped.
    CCPoint lerp(const CCPoint& other, float alpha) const { return *this * (1.0f - alpha) + other * alpha; }

    // (cos a, sin a) for a in radians.
    static CCPoint forAngle(float a);
};

class CCSize {
public:
    float width;
    float height;

    constexpr CCSize() : width(0.0f), height(0.0f) {}
    constexpr CCSize(float width, float height) : width(width), height(height) {}
    constexpr CCSize(const CCSize& other) = default;
    explicit CCSize(const CCPoint& point) : width(point.x), height(point.y) {}
    CCSize& operator=(const CCSize& other) = default;
    CCSize& operator=(const CCPoint& point);

    CCSize operator+(const CCSize& right) const { return CCSize(width + right.width, height + right.height); }
    CCSize operator-(const CCSize& right) const { return CCSize(width - right.width, height - right.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }

    void setSize(float width, float height);
    // Both components within FLT_EPSILON (strictly).
    bool equals(const CCSize& target) const;
};

// Spans [x, x + width] by [y, y + height]; a negative width or height is kept as given.
class CCRect {
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() {}
    constexpr CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr CCRect(const CCRect& other) = default;
    CCRect& operator=(const CCRect& other) = default;

    void setRect(float x, float y, float width, float height);
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    // Origins and sizes equal within FLT_EPSILON per component.
    bool equals(const CCRect& rect) const;
    // All four edges belong to the rectangle.
    bool containsPoint(const CCPoint& point) const;
    // Rectangles touching along an edge or at a corner intersect.
    bool intersectsRect(const CCRect& rect) const;
};

inline constexpr CCPoint CCPointZero;
inline constexpr CCSize CCSizeZero;
inline constexpr CCRect CCRectZero;

// "{x,y}" to a point; malformed or null text gives CCPointZero. Numbers are read like atof.
CCPoint CCPointFromString(const char* pszContent);
// "{w,h}" to a size; malformed or null text gives CCSizeZero.
CCSize CCSizeFromString(const char* pszContent);
// "{{x,y},{w,h}}" to a rectangle; malformed or null text gives CCRectZero.
CCRect CCRectFromString(const char* pszContent);

}  // namespace tarra
