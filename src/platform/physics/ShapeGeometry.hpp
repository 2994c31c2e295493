#pragma once
// Geometry shared by the collision shapes: Box2D's tolerances and the checks that keep
// a shape Box2D would reject out of the world.
#include <cmath>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace gr::shape {

// Box2D's tolerances: points closer than kWeld merge in a polygon; edges and box
// sides shorter than kSlop are not worth a contact.
constexpr float kSlop = 0.005f;
constexpr float kWeld = 0.5f * kSlop;
constexpr int kMaxPolygon = 8;
constexpr float kMinArea = 1e-6f;

inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float cross(Vec2 o, Vec2 a, Vec2 b) { return cross(a - o, b - o); }

// The hull Box2D will build from these points (same welding and gift wrapping), or
// empty when Box2D would find it degenerate.
std::vector<Vec2> convexHull(const std::vector<Vec2>& pts);

inline const char* const kCollapsed = "the shape collapses under its object's scale";

std::string vecText(Vec2 v);
bool pointsFinite(const std::vector<Vec2>& pts);
void pushPoints(std::vector<float>& out, const std::vector<Vec2>& pts);

}  // namespace gr::shape
