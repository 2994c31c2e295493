/*
 * Declares the fields shared by drawn widgets and makes sure their object has a RectTransform once
 * awake.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr {

void declareGraphicFields(Graphic& g, FieldVisitor& v) {
    v("color", g.color);
    v("raycastTarget", g.raycastTarget);
}

void Graphic::fields(FieldVisitor& v) { declareGraphicFields(*this, v); }

void Graphic::awake() {
    if (!getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

// Looked up on each call; callers such as Image::setNativeSize() check for null.
RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

}  // namespace gr
