/*
 * Fits the background set to the main camera at start, then shows the picture chosen in
 * BackgroundManager. The art is measured against a half height of 3.9 and an aspect of 1.7777778,
 * where both factors are 1.
 */
#include "core/Backgrounds.hpp"

#include "core/ScreenRatio.hpp"
#include "menus/BackgroundManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/tween/Tween.hpp"

namespace gr {

void Backgrounds::fields(FieldVisitor& v) {
    v("bgs", bgs);
    v("camera", camera);
}

void Backgrounds::start() {
    camera = Camera::main();
    // A half height of 7.8 doubles the set; with no camera the scale stays unchanged.
    float half = camera ? camera->orthographicSize : 3.9f;
    transform().setLocalScale(transform().localScale() * (half / 3.9f));
    if (half > 4) Tween::moveY(gameObject(), -0.5f, 0);
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, 8});
    ShowBg();
}

void Backgrounds::ShowBg() {
    int index = BackgroundManager::instance ? BackgroundManager::instance->indexBgNow : 0;
    if (index < 0 || index >= int(bgs.size()) || !bgs[index]) {
        Log::error(logLine("Backgrounds: no background for index ", index));
        return;
    }
    GameObject* bg = bgs[index].get();
    bg->setActive(true);
    Vec3 s = bg->transform().localScale();
    // Only the width follows the screen: an aspect of 2 stretches x by 1.125.
    bg->transform().setLocalScale({s.x * screenRatio() / 1.7777778f, s.y, s.z});
    Vec3 p = bg->transform().position();
    bg->transform().setPosition({p.x, p.y, 2});
}

GR_REGISTER_COMPONENT(Backgrounds);

}  // namespace gr
