/*
 * Clones a popup template into the scene, brings it to the front and starts its opening, returning
 * nullptr if there is no template or the clone fails.
 */
#include "platform/ui/PopupOpener.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Popup.hpp"
#include "platform/ui/UiBindings.hpp"

namespace gr {

GR_REGISTER_COMPONENT(PopupOpener);
[[maybe_unused]] static const bool openerOpen = UiBindings::add<PopupOpener>("OpenPopup", &PopupOpener::OpenPopup);

GameObject* PopupOpener::open() {
    GameObject* prefab = popupPrefab.get();
    if (!prefab) {
        Log::error("PopupOpener on " + gameObject()->path() + ": no popup template");
        return nullptr;
    }
    GameObject* canvas = world().find("Canvas");
    if (!canvas) Log::error("PopupOpener on " + gameObject()->path() + ": no \"Canvas\" in the scene");
    GameObject* popup = world().instantiate(prefab, canvas, false);
    if (!popup) return nullptr;
    popup->transform().setLocalScale({1, 1, 1});
    popup->transform().setAsLastSibling();
    if (!popup->activeSelf()) popup->setActive(true);
    // Open() comes last because it sets the scale itself; the scale of 1 above is what a template
    // without a Popup keeps.
    if (Popup* p = popup->getComponent<Popup>()) p->Open();
    return popup;
}

}  // namespace gr
