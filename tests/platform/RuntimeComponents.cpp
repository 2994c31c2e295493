/*
 * Gives the test components their bodies and registers the classes. Probe writes its lifecycle
 * calls to one log shared by the whole test process, while Single, Pressable and KeyPause act on
 * the world's objects, its input and its clock.
 */
#include "RuntimeComponents.hpp"

#include "platform/Registry.hpp"

namespace gr::test {

std::vector<std::string>& lifecycleLog() {
    static std::vector<std::string> log;
    return log;
}

void Probe::update() {
    if (updates == 0) note("update");
    ++updates;
    if (spawnOnFirstUpdate && updates == 1) {
        GameObject* g = world().createObject("Spawned");
        g->setActive(false);  // so the label is set before awake
        g->addComponent<Probe>()->label = "spawned";
        g->setActive(true);
        spawnOnFirstUpdate = nullptr;
    }
}

Ref<Single> Single::instance;

void Single::awake() {
    // A Ref whose object is gone reads false, so after the first copy is destroyed a new one takes
    // its place.
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
    } else {
        instance = this;
    }
    world().dontDestroyOnLoad(gameObject());
}

void Pressable::update() {
    Input& in = world().input;
    if (!in.pointerDown() || area.size() != 4) return;
    Vec2 p = in.pointerPosition();
    // Left and bottom edges count, right and top do not, so touching areas never share a press.
    if (p.x >= area[0] && p.y >= area[1] && p.x < area[2] && p.y < area[3]) ++presses;
}

void KeyPause::update() {
    if (!world().input.keyDown(key)) return;
    ++toggles;
    world().time.timeScale = world().time.timeScale > 0 ? 0.0f : 1.0f;
}

GR_REGISTER_COMPONENT(Probe);
GR_REGISTER_COMPONENT(Linker);
GR_REGISTER_COMPONENT(Single);
GR_REGISTER_COMPONENT(Pressable);
GR_REGISTER_COMPONENT(KeyPause);

}  // namespace gr::test
