/*
 * Passes straight to "Begin" if its key exists; otherwise it records the visit and reveals an
 * animated play button.
 */
#include "menus/begin/MenuAge.hpp"

#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void MenuAge::fields(FieldVisitor& v) { v("btPlay", btPlay); }

void MenuAge::start() {
    Store& store = world().store;
    if (store.hasKey(MyConstan::KeyFirstTimeAskAge)) {
        world().loadScene("Begin");
        return;
    }
    // Stored on showing the screen, not on pressing play, so quitting here still counts as a
    // visit.
    store.setInt(MyConstan::KeyFirstTimeAskAge, 1);
    if (btPlay) btPlay->addListener([this] { world().loadScene("Begin"); });
    invoke("ShowPlay", 3.0f, [this] { ShowPlay(); });
}

void MenuAge::ShowPlay() {
    if (!btPlay) return;
    GameObject* b = btPlay->gameObject();
    Tween::scale(b, 1.0f, 1.0f).ease(Ease::BackOut);
    // The 1 second delay lets the first tween finish before the endless swing to 1.1 and back
    // begins.
    Tween::scale(b, 1.1f, 1.0f).delay(1.0f).loops(-1, LoopType::Yoyo);
}

GR_REGISTER_COMPONENT(MenuAge);
GR_METHOD(MenuAge, ShowPlay);

}  // namespace gr
