#pragma once
// Opens a popup from its template: OpenPopup() clones popupPrefab under the
// scene object "Canvas" at scale 1 (on top of what is there) and opens its
// Popup. Without a canvas the clone is made at the scene's root, with an error line.
#include "platform/Component.hpp"
#include "platform/Object.hpp"

namespace gr {

class PopupOpener : public Component {
    GR_COMPONENT(PopupOpener)
public:
    Ref<GameObject> popupPrefab;

    void fields(FieldVisitor& v) override { v("popupPrefab", popupPrefab); }
    void OpenPopup() { open(); }
    // The opened clone, or nullptr when there is no template.
    GameObject* open();
};

}  // namespace gr
