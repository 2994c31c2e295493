#pragma once
// Alpha and input switches for a whole subtree (a popup fading in).
#include "platform/Component.hpp"

namespace gr {

class CanvasGroup : public Component {
    GR_COMPONENT(CanvasGroup)
public:
    float alpha = 1;            // multiplies every widget's alpha below
    bool interactable = true;   // false: the selectables below ignore input
    bool blocksRaycasts = true;  // false: pointers go through the subtree

    void fields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace gr
