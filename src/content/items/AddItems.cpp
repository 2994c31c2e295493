/*
 * Releases three kinds of items, each in its own chain of routines that BeginAdd starts. A
 * BeginAdd… routine waits one second and starts its Add… partner, which waits the kind's delay,
 * releases one item and starts the first again. The number fields are the stocks left, and a chain
 * ends when it finds its stock used up.
 */
#include "content/items/AddItems.hpp"

#include "content/PickUp.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddItems::fields(FieldVisitor& v) {
    v("prefabSlowItem", prefabSlowItem);
    v("prefab1UpItem", prefab1UpItem);
    v("prefabBombItem", prefabBombItem);
    v("numberSlowItem", numberSlowItem);
    v("number1UpItem", number1UpItem);
    v("numberBombItem", numberBombItem);
    v("timeDelayAddSlowItem", timeDelayAddSlowItem);
    v("timeDelayAdd1UpItem", timeDelayAdd1UpItem);
    v("timeDelayAddBombItem", timeDelayAddBombItem);
    v("minX", minX);
    v("MaxX", MaxX);
    v("minY", minY);
    v("maxY", maxY);
    v("lightMaterial", lightMaterial);
}

void AddItems::BeginAdd() {
    // A kind without a template gets no chain, and its stock stays untouched.
    if (prefabSlowItem) startRoutine("BeginAddSlowItem", BeginAddSlowItem());
    if (prefab1UpItem) startRoutine("BeginAdd1UpItem", BeginAdd1UpItem());
    if (prefabBombItem) startRoutine("BeginAddBombItem", BeginAddBombItem());
}

GameObject* AddItems::release(GameObject* templ, Vec3 at) {
    if (!templ) return nullptr;
    GameObject* clone = world().instantiate(templ, at);
    // Does nothing when no clone was made or no material is set, so lit levels need no case of
    // their own.
    giveLightMaterial(clone, lightMaterial);
    return clone;
}

Routine AddItems::BeginAddSlowItem() {
    co_await seconds(1.0f);
    startRoutine("AddSlowItem", AddSlowItem());
}

Routine AddItems::AddSlowItem() {
    co_await seconds(timeDelayAddSlowItem);
    // Tested after the wait: with a stock of 2 and a delay of 10 s, items come at about 11 and 22
    // s, and the third round ends the chain at about 33 s.
    if (numberSlowItem <= 0) co_return;
    numberSlowItem -= 1;
    // Starts 5 below the box, at any x across its width.
    release(prefabSlowItem.get(), {world().random.range(minX, MaxX), minY - 5, 0});
    startRoutine("BeginAddSlowItem", BeginAddSlowItem());
}

Routine AddItems::BeginAdd1UpItem() {
    co_await seconds(1.0f);
    startRoutine("Add1UpItem", Add1UpItem());
}

Routine AddItems::Add1UpItem() {
    co_await seconds(timeDelayAdd1UpItem);
    if (number1UpItem <= 0) co_return;
    number1UpItem -= 1;
    // Appears at x = 0, at a height at least 2 inside the lower and upper edges.
    release(prefab1UpItem.get(), {0, world().random.range(minY + 2, maxY - 2), 0});
    startRoutine("BeginAdd1UpItem", BeginAdd1UpItem());
}

Routine AddItems::BeginAddBombItem() {
    co_await seconds(1.0f);
    startRoutine("AddBombItem", AddBombItem());
}

Routine AddItems::AddBombItem() {
    co_await seconds(timeDelayAddBombItem);
    if (numberBombItem <= 0) co_return;
    numberBombItem -= 1;
    // Starts 5 above the box, at least 2 in from either side.
    release(prefabBombItem.get(), {world().random.range(minX + 2, MaxX - 2), maxY + 5, 0});
    startRoutine("BeginAddBombItem", BeginAddBombItem());
}

GR_REGISTER_COMPONENT(AddItems);

}  // namespace gr
