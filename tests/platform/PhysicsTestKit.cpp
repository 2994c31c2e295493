/*
 * Records trigger messages in one log shared by all receivers, and builds and steps small physics
 * scenes in code. Boxes from makeBox carry a PhysTriggerLog, so their contacts reach the log once
 * frames run. The log is a function static that outlives each test, so a test must clear it before
 * comparing.
 */
#include "PhysicsTestKit.hpp"

#include "platform/Registry.hpp"

namespace gr::test {

GR_REGISTER_COMPONENT(PhysTriggerLog);
GR_REGISTER_COMPONENT(PhysDrive);
GR_REGISTER_COMPONENT(PhysStepCount);

std::vector<std::string>& triggerLog() {
    static std::vector<std::string> log;
    return log;
}

void PhysTriggerLog::onTriggerEnter(Collider2D& other) {
    ++enters;
    triggerLog().push_back(gameObject()->name + ": enter " + other.gameObject()->path());
    std::string act;
    // Emptied before acting, so a later enter does nothing more; the local copy also stays valid
    // when destroySelf removes this component.
    act.swap(onEnter);  // once
    World& w = world();
    if (act == "destroySelf") w.destroyImmediate(gameObject());
    else if (act == "destroyOther") w.destroyImmediate(other.gameObject());
    else if (act == "destroyOtherBodyLater") w.destroy(other.attachedRigidbody()->gameObject());
    else if (act == "disableOther") other.setEnabled(false);
}

void PhysTriggerLog::onTriggerExit(Collider2D& other) {
    ++exits;
    triggerLog().push_back(gameObject()->name + ": exit " + other.gameObject()->path());
}

void PhysDrive::fixedUpdate() {
    if (auto* rb = getComponent<Rigidbody2D>()) rb->setVelocity(velocity);
}

void physicsSteps(Harness& h, int n) {
    GameObject* clock = h.world().find("PhysStepClock");
    if (!clock) {
        clock = h.world().createObject("PhysStepClock");
        clock->addComponent<PhysStepCount>();  // counts from the next frame's steps on
    }
    auto* count = clock->getComponent<PhysStepCount>();
    // Counts steps, not frames: with steps at 3 and n = 2, frames run until the count reaches at
    // least 5.
    int until = count->steps + n;
    while (count->steps < until) h.frame();
}

GameObject* makeBox(World& w, const std::string& name, Vec2 p, Vec2 size, int bodyType, bool trigger) {
    GameObject* g = w.createObject(name);
    g->transform().setPosition({p.x, p.y, 0});
    if (bodyType >= 0) {
        auto* rb = g->addComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D(bodyType);
        // Keeps a dynamic box from falling away from where the test put it.
        rb->gravityScale = 0;
    }
    auto* box = g->addComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    g->addComponent<PhysTriggerLog>();
    return g;
}

}  // namespace gr::test
