/*
 * Animates a popup with a small state machine. Open() and Close() set phase_ and the progress t_;
 * update() then moves t_ towards 1 or 0 and hands it to apply(), which turns it into scale and
 * alpha. When closing reaches 0 the object is destroyed, so callers must not hold on to it.
 */
#include "platform/ui/Popup.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiBindings.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Popup);
[[maybe_unused]] static const bool popupOpen = UiBindings::add<Popup>("Open", &Popup::Open);
[[maybe_unused]] static const bool popupClose = UiBindings::add<Popup>("Close", &Popup::Close);

void Popup::fields(FieldVisitor& v) {
    v("animationTime", animationTime);
    v("startScale", startScale);
    v("fade", fade);
    v("openOnStart", openOnStart);
}

void Popup::start() {
    // The Idle test keeps a popup that code has already opened from starting its animation again.
    if (openOnStart && phase_ == Phase::Idle) Open();
}

CanvasGroup* Popup::group() {
    CanvasGroup* g = getComponent<CanvasGroup>();
    if (!g && fade) g = gameObject()->addComponent<CanvasGroup>();
    return g;
}

void Popup::Open() {
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    phase_ = Phase::Opening;
    t_ = 0;
    if (CanvasGroup* g = group()) g->blocksRaycasts = true;
    apply(0);
    if (animationTime <= 0) {
        phase_ = Phase::Open;
        apply(1);
    }
}

void Popup::Close() {
    if (phase_ == Phase::Closing) return;
    // From Idle, closing starts at full size; with t_ left at 0 the first update() would destroy
    // the popup unanimated.
    if (phase_ == Phase::Idle) t_ = 1;
    phase_ = Phase::Closing;
    if (CanvasGroup* g = group()) g->blocksRaycasts = false;
    if (animationTime <= 0) world().destroy(gameObject());
}

void Popup::apply(float t) {
    // Out-back easing on the way in: a small overshoot reads as a "pop".
    auto backOut = [](float x) {
        const float c1 = 1.70158f, c3 = c1 + 1;
        return 1 + c3 * std::pow(x - 1, 3.0f) + c1 * std::pow(x - 1, 2.0f);
    };
    // With startScale 0.6, backOut(0.5) is about 1.09, giving a scale near 1.035 that then settles
    // to 1.
    float e = phase_ == Phase::Closing ? t * t : backOut(t);
    float s = startScale + (1 - startScale) * e;
    transform().setLocalScale({s, s, 1});
    // Alpha is full from t = 2/3 on, so the overshoot is seen fully opaque.
    if (fade)
        if (CanvasGroup* g = group()) g->alpha = clamp01(t * 1.5f);
}

void Popup::update() {
    float dt = world().time.unscaledDeltaTime();
    if (phase_ == Phase::Opening) {
        t_ = std::min(1.0f, t_ + dt / animationTime);
        apply(t_);
        if (t_ >= 1) phase_ = Phase::Open;
    } else if (phase_ == Phase::Closing) {
        t_ = std::max(0.0f, t_ - dt / std::max(1e-3f, animationTime));
        apply(t_);
        if (t_ <= 0) {
            phase_ = Phase::Idle;
            world().destroy(gameObject());
        }
    }
}

}  // namespace gr
