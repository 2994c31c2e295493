/*
 * Brings lantern fish into a dark level and owns the random stream of the lights.
 * BeginCheckEndGame and Wait start each other in turn, each after 0.05 s, and Wait runs Check on
 * the way. numberBongDencurnet rises here and is lowered by a lantern when it is touched, which
 * opens the place for the next one.
 */
#include "content/light/AddLightScript.hpp"

#include "content/light/LightScript.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddLightScript::fields(FieldVisitor& v) {
    v("bongdenPrefab", bongdenPrefab);
    v("numberBongDen", numberBongDen);
    v("numberBongDencurnet", numberBongDencurnet);
}

AddLightScript* AddLightScript::find(World& w) {
    GameObject* o = w.find(ObjectName);
    return o ? o->getComponent<AddLightScript>() : nullptr;
}

void AddLightScript::awake() { random_.seed(world().config().seed * 0x85EBCA6Bu + 0x2545F491u); }

Random& AddLightScript::random(World& w) {
    AddLightScript* s = find(w);
    return s ? s->random_ : w.random;
}

void AddLightScript::start() { startRoutine("BeginCheckEndGame", BeginCheckEndGame()); }

Routine AddLightScript::BeginCheckEndGame() {
    co_await seconds(0.05f);
    startRoutine("Wait", Wait());
}

Routine AddLightScript::Wait() {
    co_await seconds(0.05f);
    Check();
    startRoutine("BeginCheckEndGame", BeginCheckEndGame());
}

void AddLightScript::Check() {
    if (numberBongDencurnet >= numberBongDen) return;
    LightScript* light = LightScript::find(world());
    if (!light || !light->atMinimum()) return;
    // The side is drawn first, the height afterwards in addBongDen; swapping the two would change
    // the places a given seed produces.
    int x = random_.range(0, 1) == 1 ? 10 : -10;
    addBongDen(x);
    ++numberBongDencurnet;
}

GameObject* AddLightScript::addBongDen(int x) {
    // Drawn before the prefab check, so the stream advances equally whether or not a lantern can
    // be made.
    int y = random_.range(-5, 4);
    if (!bongdenPrefab) return nullptr;
    GameObject* clone = world().instantiate(bongdenPrefab.get(), Vec3{float(x), float(y), -1});
    if (!clone) return nullptr;
    clone->name = "bongden";
    return clone;
}

GR_REGISTER_COMPONENT(AddLightScript);

}  // namespace gr
