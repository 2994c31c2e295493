/*
 * Sets the background's width once, at the start, from the screen ratio; the height scale stays 1.
 */
#include "core/FixSize.hpp"

#include "core/ScreenRatio.hpp"
#include "platform/Registry.hpp"

namespace gr {

FixSize::FixSize() {
    if (World::current()) screenRatio = gr::screenRatio();
}

void FixSize::fields(FieldVisitor& v) {
    v("sizeDefault", sizeDefault);
    v("screenRatio", screenRatio);
    v("targetRatio", targetRatio);
}

void FixSize::start() {
    GameObject* bg = world().find("BachGround");
    if (!bg) {
        Log::error("FixSize on " + gameObject()->path() + ": the scene has no \"BachGround\"");
        return;
    }
    // On a 4:3 screen with sizeDefault 1 the x scale is 1.3333 / 1.7791667 = 0.749.
    bg->transform().setLocalScale({screenRatio / targetRatio * sizeDefault, 1, 1});
}

GR_REGISTER_COMPONENT(FixSize);

}  // namespace gr
