/*
 * Turns a pointer press into a click on a world object. update() maps the pointer's pixel to a
 * world point with screenToWorld(), asks physics through objectAt() what lies there, and lets
 * pressedOn() decide whether that is this button. Camera and collider support are compiled in only
 * when their headers exist; otherwise a fixed view is used and the query finds nothing.
 */
#include "platform/ui/SpriteButton.hpp"

#include "platform/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#if __has_include("platform/render/Camera.hpp")
#include "platform/render/Camera.hpp"
#define GR_UI_HAS_CAMERA 1
#endif
#if __has_include("platform/physics/Collider2D.hpp")
#include "platform/physics/Collider2D.hpp"
#define GR_UI_HAS_COLLIDER 1
#endif

namespace gr {

GR_REGISTER_COMPONENT(SpriteButton);

void SpriteButton::fields(FieldVisitor& v) {
    v("interactable", interactable);
    onClick.declare(v, "onClick", "onClickMethod", "onClickArgument");
}

namespace {

// A template so that the `requires` test depends on C and a camera without these functions drops
// the branch instead of failing to compile. False leaves `out` untouched.
template <class C>
bool throughCamera(Vec2 s, Vec2& out) {
    if constexpr (requires { C::main()->screenToWorldPoint(Vec3{}); }) {
        if (C* cam = C::main()) {
            out = cam->screenToWorldPoint(Vec3{s.x, s.y, 0}).xy();
            return true;
        }
    }
    (void)s, (void)out;
    return false;
}

}  // namespace

// Returns a reference to one shared function, so assigning to it changes the mapping for every
// sprite button.
std::function<Vec2(Vec2)>& SpriteButton::screenToWorld() {
    // Through the main camera; without one, the game's usual view: 10 units
    // high, centred on the origin.
    static std::function<Vec2(Vec2)> fn = [](Vec2 s) {
#ifdef GR_UI_HAS_CAMERA
        Vec2 p;
        if (throughCamera<Camera>(s, p)) return p;
#endif
        World* w = World::current();
        Vec2 screen = w ? w->input.screenSize() : Vec2{1280, 720};
        float unit = screen.y / 10.0f;
        // On a 1280 x 720 screen a unit is 72 pixels, so pixel (1000, 360) maps to (5, 0).
        return Vec2{(s.x - screen.x * 0.5f) / unit, (s.y - screen.y * 0.5f) / unit};
    };
    return fn;
}

namespace {

template <class P>
GameObject* queryPoint(P& physics, Vec2 p) {
#ifdef GR_UI_HAS_COLLIDER
    if constexpr (requires { physics.overlapPoint(p); }) {
        auto* c = physics.overlapPoint(p);
        return c ? c->gameObject() : nullptr;
    }
#endif
    (void)physics;
    (void)p;
    return nullptr;
}

}  // namespace

GameObject* SpriteButton::objectAt(World& world, Vec2 worldPoint) { return queryPoint(world.physics(), worldPoint); }

// True means the click was issued, even if a listener's exception was caught and logged on the
// way.
bool SpriteButton::pressedOn(GameObject* hit) {
    if (!hit || hit != gameObject() || !interactable || !isActiveAndEnabled()) return false;
    onClick.invoke("sprite button " + gameObject()->path());
    return true;
}

void SpriteButton::update() {
    Input& in = world().input;
    if (!in.pointerDown()) return;
    pressedOn(objectAt(world(), screenToWorld()(in.pointerPosition())));
}

}  // namespace gr
