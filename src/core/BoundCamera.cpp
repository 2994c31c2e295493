#include "core/BoundCamera.hpp"

#include <algorithm>

#include "core/MyConstan.hpp"
#include "core/ScreenRatio.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void BoundCamera::SetSize() {
    Vec3 s = transform().localScale();
    transform().setLocalScale({s.x * screenRatio() / 1.7777778f, s.y, s.z});
}

namespace {
Vec2 halfSize(const Transform& t) {
    Camera* cam = Camera::main();
    float unit = cam ? cam->orthographicSize : 1.0f;
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x) * 0.5f * unit, std::fabs(s.y) * 0.5f * unit};
}
}  // namespace

Vec2 BoundCamera::min() const { return transform().position().xy() - halfSize(transform()); }
Vec2 BoundCamera::max() const { return transform().position().xy() + halfSize(transform()); }

namespace {
// How far to move a box [lo, hi] so that it lies within [wallLo, wallHi]; a box
// wider than the walls is centred between them.
float pushInside(float lo, float hi, float wallLo, float wallHi) {
    if (hi - lo > wallHi - wallLo) return (wallLo + wallHi) * 0.5f - (lo + hi) * 0.5f;
    if (lo < wallLo) return wallLo - lo;
    if (hi > wallHi) return wallHi - hi;
    return 0;
}
}  // namespace

void BoundCamera::lateUpdate() {
    if (!player_ || !player_->activeInHierarchy()) player_ = world().findWithTag(MyConstan::TagPlayer);
    if (!player_) return;
    Transform& fish = player_->transform();
    Vec3 at = fish.position();
    Vec2 lo{at.x, at.y}, hi = lo;
    if (auto* r = player_->getComponent<SpriteRenderer>()) {
        Bounds b = r->bounds();
        if (b.size.x > 0 || b.size.y > 0) lo = {b.min().x, b.min().y}, hi = {b.max().x, b.max().y};
    }
    Vec2 wallLo = min(), wallHi = max();
    float dx = pushInside(lo.x, hi.x, wallLo.x, wallHi.x);
    float dy = pushInside(lo.y, hi.y, wallLo.y, wallHi.y);
    if (dx != 0 || dy != 0) fish.setPosition({at.x + dx, at.y + dy, at.z});
}

GR_REGISTER_COMPONENT(BoundCamera);

}  // namespace gr
