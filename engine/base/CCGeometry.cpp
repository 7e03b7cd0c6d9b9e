/*
 * Implements comparison, vector math and text parsing for points, sizes and rectangles. equals
 * uses an absolute FLT_EPSILON tolerance, while fuzzyEquals takes the tolerance from the caller.
 * The three parsers read {x,y} and {{x,y},{w,h}} through one shared braced-pair check; text that
 * fails it leaves a default point or size, or gives CCRectZero.
 */
#include "base/CCGeometry.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarra {

namespace {

// A float difference whose magnitude, in double precision, is strictly below FLT_EPSILON.
bool withinEpsilon(float lhs, float rhs) { return std::fabs((double)(lhs - rhs)) < FLT_EPSILON; }

// Appends every substring between separators, empty ones included.
void ccSplitString(const std::string& text, char separator, std::vector<std::string>& pieces) {
    std::string::size_type start = 0;
    for (;;) {
        // Example: "a,,b" gives "a", "" and "b"; text without a separator gives itself as one
        // piece.
        const std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) break;
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
}

// The check shared by the three parsers: the text inside the first brace pair holds exactly two
// non-empty comma-separated pieces and no further brace. Text outside that pair is ignored.
bool ccSplitBracedPair(const std::string& text, std::vector<std::string>& pieces) {
    if (text.empty()) return false;
    const std::string::size_type left = text.find('{');
    const std::string::size_type right = text.find('}');
    // Only the first '}' counts: "}{1,2}" fails because that '}' comes before the '{'.
    if (left == std::string::npos || right == std::string::npos || right < left) return false;

    const std::string inner = text.substr(left + 1, right - left - 1);
    // Rect text such as "{{1,2},{3,4}}" leaves "{1,2" here and is refused.
    if (inner.empty() || inner.find('{') != std::string::npos) return false;

    ccSplitString(inner, ',', pieces);
    // "{1,2,3}" gives three pieces and "{1,}" an empty one; both are refused with the pieces
    // cleared.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) {
        pieces.clear();
        return false;
    }
    return true;
}

// atof: leading white space skipped, stops at the first character that cannot continue a number.
float toFloat(const std::string& piece) { return (float)std::strtod(piece.c_str(), nullptr); }

bool parsePair(const std::string& text, float& first, float& second) {
    std::vector<std::string> pieces;
    if (!ccSplitBracedPair(text, pieces)) return false;
    // No number check: " 3.5abc" reads as 3.5 and "abc" as 0.
    first = toFloat(pieces[0]);
    second = toFloat(pieces[1]);
    return true;
}

}  // namespace

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

CCPoint& CCPoint::operator=(const CCSize& size) {
    setPoint(size.width, size.height);
    return *this;
}

void CCPoint::setPoint(float x, float y) {
    this->x = x;
    this->y = y;
}

bool CCPoint::equals(const CCPoint& target) const {
    // Absolute tolerance: 1.0f and the next float above it differ by exactly FLT_EPSILON, which is
    // not below it, so they compare unequal.
    return withinEpsilon(x, target.x) && withinEpsilon(y, target.y);
}

bool CCPoint::fuzzyEquals(const CCPoint& target, float variance) const {
    // Bounds are inclusive and per axis, so the tolerance region is a square and variance 0 needs
    // exact equality.
    return x - variance <= target.x && target.x <= x + variance && y - variance <= target.y &&
           target.y <= y + variance;
}

float CCPoint::getLength() const { return sqrtf(x * x + y * y); }

CCPoint CCPoint::normalize() const {
    const float length = getLength();
    // A zero vector gives the unit vector along x instead of dividing by zero.
    if ((double)length == 0.0) return CCPoint(1.0f, 0.0f);
    return *this / length;
}

float CCPoint::getAngle() const { return atan2f(y, x); }

float CCPoint::getAngle(const CCPoint& other) const {
    const CCPoint a = normalize();
    const CCPoint b = other.normalize();
    // atan2 takes the cross product of the unit vectors as the sine part and their dot product as
    // the cosine part.
    const float angle = atan2f(a.cross(b), a.dot(b));
    if (std::fabs(angle) < FLT_EPSILON) return 0.0f;
    return angle;
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const {
    // The offset from the pivot is turned by the unit vector for the angle, then moved back onto
    // the pivot.
    return pivot + (*this - pivot).rotate(CCPoint::forAngle(angle));
}

CCPoint CCPoint::forAngle(float a) { return CCPoint(cosf(a), sinf(a)); }

CCSize& CCSize::operator=(const CCPoint& point) {
    setSize(point.x, point.y);
    return *this;
}

void CCSize::setSize(float width, float height) {
    this->width = width;
    this->height = height;
}

bool CCSize::equals(const CCSize& target) const {
    return withinEpsilon(width, target.width) && withinEpsilon(height, target.height);
}

void CCRect::setRect(float x, float y, float width, float height) {
    origin.setPoint(x, y);
    size.setSize(width, height);
}

bool CCRect::equals(const CCRect& rect) const { return origin.equals(rect.origin) && size.equals(rect.size); }

bool CCRect::containsPoint(const CCPoint& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& rect) const {
    // Strict comparisons: rectangles that only share an edge still intersect.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

CCPoint CCPointFromString(const char* pszContent) {
    CCPoint point;
    // Null or malformed text leaves the default-constructed point.
    if (pszContent) parsePair(pszContent, point.x, point.y);
    return point;
}

CCSize CCSizeFromString(const char* pszContent) {
    CCSize size;
    if (pszContent) parsePair(pszContent, size.width, size.height);
    return size;
}

CCRect CCRectFromString(const char* pszContent) {
    if (!pszContent) return CCRectZero;
    const std::string text(pszContent);

    // The outer pair runs from the first '{' to the third '}'.
    const std::string::size_type left = text.find('{');
    std::string::size_type right = text.find('}');
    // Example: in "{{1,2},{3,4}}" the three '}' sit at 5, 11 and 12, so content is "{1,2},{3,4}";
    // fewer than three gives CCRectZero.
    for (int i = 1; i < 3 && right != std::string::npos; ++i) right = text.find('}', right + 1);
    if (left == std::string::npos || right == std::string::npos || right < left) return CCRectZero;
    const std::string content = text.substr(left + 1, right - left - 1);

    // The point ends at the first '}'; the comma after it separates the size.
    const std::string::size_type pointEnd = content.find('}');
    if (pointEnd == std::string::npos) return CCRectZero;
    // In that content pointEnd is 4 and the comma is at 5, which splits it into "{1,2}" and
    // "{3,4}".
    const std::string::size_type comma = content.find(',', pointEnd);
    if (comma == std::string::npos) return CCRectZero;

    float x, y, width, height;
    // Each half passes the same braced-pair check, and the fields are read only after both
    // succeed.
    if (!parsePair(content.substr(0, comma), x, y) || !parsePair(content.substr(comma + 1), width, height)) {
        return CCRectZero;
    }
    return CCRect(x, y, width, height);
}

}  // namespace tarra
