#include "core/BoundCamera.hpp"

#include <algorithm>

#include "core/MyConstan.hpp"
#include "core/PlayerFishBase.hpp"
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
    if (!player_ || !player_->activeInHierarchy()) {
        player_ = world().findWithTag(MyConstan::TagPlayer);
        scaleSeen_ = {};
    }
    if (!player_) return;
    Transform& fish = player_->transform();
    Vec3 at = fish.position();
    Vec2 half{};
    if (auto* r = player_->getComponent<SpriteRenderer>()) {
        Bounds b = r->bounds();
        // Either way round: a turned fish mirrors its picture about its position.
        half = {std::max(at.x - b.min().x, b.max().x - at.x), std::max(at.y - b.min().y, b.max().y - at.y)};
    }
    if (!(fish.localScale() == scaleSeen_)) {
        scaleSeen_ = fish.localScale();
        half_ = half;
    } else {
        half_ = {std::max(half_.x, half.x), std::max(half_.y, half.y)};
    }
    Vec2 wallLo = min(), wallHi = max();
    float dx = pushInside(at.x - half_.x, at.x + half_.x, wallLo.x, wallHi.x);
    float dy = pushInside(at.y - half_.y, at.y + half_.y, wallLo.y, wallHi.y);
    if (dx == 0 && dy == 0) return;
    fish.setPosition({at.x + dx, at.y + dy, at.z});
    // A push by the wall is not the fish's own motion: it must not turn it round.
    for (PlayerFishBase* c : player_->getComponents<PlayerFishBase>()) {
        c->positionPrev.x += dx;
        c->positionPrev.y += dy;
    }
}

GR_REGISTER_COMPONENT(BoundCamera);

}  // namespace gr
