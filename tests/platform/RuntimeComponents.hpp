#pragma once
// Small components used by the runtime tests.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace gr::test {

// Every lifecycle call, as "label:event", in call order.
std::vector<std::string>& lifecycleLog();

class Probe : public Component {
    GR_COMPONENT(Probe)
public:
    std::string label;
    int updates = 0, fixedUpdates = 0;
    GameObject* spawnOnFirstUpdate = nullptr;  // test wiring, not data
    void fields(FieldVisitor& v) override { v("label", label); v("updates", updates); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override;
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void note(const char* what) { lifecycleLog().push_back(label + ":" + what); }
};

class Linker : public Component {
    GR_COMPONENT(Linker)
public:
    Ref<GameObject> target;
    Ref<Probe> probe;
    Ref<GameObject> prefab;
    std::vector<Ref<GameObject>> list;
    void fields(FieldVisitor& v) override {
        v("target", target);
        v("probe", probe);
        v("prefab", prefab);
        v("list", list);
    }
};

// The persistent single-instance pattern: a later copy removes its own object.
class Single : public Component {
    GR_COMPONENT(Single)
public:
    static Ref<Single> instance;
    int value = 0;
    void fields(FieldVisitor& v) override { v("value", value); }
    void awake() override;
};

// Counts primary-pointer presses inside a screen rectangle (bottom-left pixels x0 y0 x1 y1).
class Pressable : public Component {
    GR_COMPONENT(Pressable)
public:
    std::vector<float> area;
    int presses = 0;
    void fields(FieldVisitor& v) override { v("area", area); v("presses", presses); }
    void update() override;
};

// Toggles the game clock with a key.
class KeyPause : public Component {
    GR_COMPONENT(KeyPause)
public:
    std::string key = "Escape";
    int toggles = 0;
    void fields(FieldVisitor& v) override { v("key", key); v("toggles", toggles); }
    void update() override;
};

}  // namespace gr::test
