#pragma once
// Particle contact notices for components.
//
// LiquidContactNotice: reports every particle of the liquid that begins touching
// a solid shape, anywhere, with the particle and the shape: listeners from code,
// then the scene bindings ("onContact" targets, "onContactMethod" method names),
// whose methods are registered with LiquidContactBindings:
//
//   LiquidContactBindings::add<HotPlate>("Evaporate", &HotPlate::Evaporate);
//   // void HotPlate::Evaporate(LiquidDrop drop, Collider2D& other)
//
// LiquidContactReceiver: a component on the object carrying the shape (or on
// the object of its body) that derives from it hears of the particles that begin
// touching that shape (a drain switching them off).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/liquid/LiquidWorld.hpp"

namespace gr {

class LiquidContactReceiver {
public:
    virtual ~LiquidContactReceiver() = default;
    virtual void onParticleContact(LiquidDrop drop, Collider2D& own) = 0;
};

class LiquidContactBindings {
public:
    using Invoker = std::function<void(Component& c, LiquidDrop drop, Collider2D& other)>;
    struct Entry {
        bool (*accepts)(Component*);
        Invoker invoke;
    };
    template <class T>
    static bool add(const std::string& method, void (T::*fn)(LiquidDrop, Collider2D&)) {
        table()[method].push_back({[](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                                   [fn](Component& c, LiquidDrop d, Collider2D& o) { (static_cast<T&>(c).*fn)(d, o); }});
        return true;
    }
    // Calls the method on the first component of target that has it; false when none.
    static bool call(GameObject& target, const std::string& method, LiquidDrop drop, Collider2D& other);

private:
    static std::map<std::string, std::vector<Entry>>& table();
};

class LiquidContactNotice : public Component {
    GR_COMPONENT(LiquidContactNotice)

public:
    std::vector<Ref<GameObject>> targets;  // "onContact"
    std::vector<std::string> methods;      // "onContactMethod"

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    using Fn = std::function<void(LiquidDrop drop, Collider2D& other)>;
    void addListener(Fn fn) { listeners_.push_back(std::move(fn)); }

private:
    void deliver(LiquidDrop drop, Collider2D& other);
    std::vector<Fn> listeners_;
    std::vector<bool> reported_;  // a broken binding is logged once, not per drop
    LiquidWorld* liquid_ = nullptr;
    int listener_ = 0;
};

}  // namespace gr
