// Immediate drawing of points, lines, polygons, circles and curves in one flat colour, in the
// current model-view matrix. Each primitive is one GL draw call (the rectangle outline four).
#pragma once

#include "base/CCGeometry.h"
#include "renderer/CCGL.h"
#include "renderer/ccTypes.h"

namespace tarra {

class CCPointArray;

void ccDrawInit();
// Releases the program; colour and point size survive.
void ccDrawFree();

void ccDrawPoint(const CCPoint& point);
void ccDrawPoints(const CCPoint* points, unsigned int numberOfPoints);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
void ccDrawRect(CCPoint origin, CCPoint destination);
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
void ccDrawPoly(const CCPoint* vertices, unsigned int numOfVertices, bool closePolygon);
// Fills as a triangle fan in `color`; the current colour is neither used nor changed.
void ccDrawSolidPoly(const CCPoint* poli, unsigned int numberOfPoints, ccColor4F color);
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter, float scaleX, float scaleY);
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter);
void ccDrawQuadBezier(const CCPoint& origin, const CCPoint& control, const CCPoint& destination,
                      unsigned int segments);
void ccDrawCubicBezier(const CCPoint& origin, const CCPoint& control1, const CCPoint& control2,
                       const CCPoint& destination, unsigned int segments);
// The cardinal spline through every control point, as segments + 1 vertices spread evenly over the
// whole path: the path a spline action with the same points and tension moves along. Fewer than
// two points draw nothing.
void ccDrawCardinalSpline(CCPointArray* config, float tension, unsigned int segments);
// The cardinal spline with tension 0.5.
void ccDrawCatmullRom(CCPointArray* points, unsigned int segments);

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
// The size is multiplied by the director's content scale factor.
void ccPointSize(GLfloat pointSize);

// The current colour and point size, for tests and debug drawing.
ccColor4F ccDrawGetColor();
GLfloat ccDrawGetPointSize();

}  // namespace tarra
