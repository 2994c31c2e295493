#pragma once
// A button in the world: a sprite with a 2D collider on the same object. When
// the primary pointer goes down and the physics point query at its world point
// finds this object's collider, onClick runs (listeners from code, bindings from
// data as on Button: "onClick", "onClickMethod", "onClickArgument").
#include <functional>

#include "platform/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace gr {

class SpriteButton : public Component {
    GR_COMPONENT(SpriteButton)
public:
    bool interactable = true;
    UiEvent onClick;

    void fields(FieldVisitor& v) override;
    void update() override;
    void addListener(std::function<void()> fn) { onClick.addListener(std::move(fn)); }

    // Runs the click when `hit` (the object whose collider the query found) is this one.
    bool pressedOn(GameObject* hit);

    // Screen pixels (bottom left) to the world point under them; the default is
    // the game's main camera. Replaceable for tests.
    static std::function<Vec2(Vec2)>& screenToWorld();
    // The object whose 2D collider is at a world point (nullptr: none).
    static GameObject* objectAt(World& world, Vec2 worldPoint);
};

}  // namespace gr
