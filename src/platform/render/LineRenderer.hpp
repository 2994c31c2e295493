#pragma once
// A polyline of given width and colours, drawn as triangles with mitred joins
// and a one-pixel soft edge. Points are in world space, or in the object's own
// space when useWorldSpace is off. Width and colour run from the start to the
// end along the line's length.
#include <vector>

#include "platform/Component.hpp"
#include "platform/render/Drawable.hpp"

namespace gr {

class Material;

class LineRenderer : public Component, public Drawable {
    GR_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    bool loop = false;  // join the last point back to the first
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    MaterialRef material;
    int sortingOrder = 0;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    int positionCount() const { return int(points.size()); }
    // Grows with copies of the last point (or the origin), or cuts the list.
    void setPositionCount(int n);
    void setPosition(int index, Vec3 p);  // out of range: ignored
    Vec3 getPosition(int index) const;    // out of range: the origin
    void setPositions(const std::vector<Vec3>& p) { points = p; }
    Material* materialAsset();

    // Drawable
    GameObject* drawableObject() const override { return gameObject(); }
    int drawSortingOrder() const override { return sortingOrder; }
    bool prepare(const DrawContext& ctx) override;
    float drawDepth() const override { return depth_; }
    void draw(DrawContext& ctx) override;

private:
    std::vector<Vec3> world_;  // this frame's points in world space
    std::vector<Vec2> screen_;
    Material* material_ = nullptr;
    std::string materialName_;
    bool materialResolved_ = false;
    float depth_ = 0;
};

}  // namespace gr
