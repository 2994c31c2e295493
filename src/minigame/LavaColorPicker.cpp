/*
 * Runs an endless routine that picks a random colour from the list and hands it to the spawner's
 * emitter; last_ keeps the pick even when there is no spawner.
 */
#include "minigame/LavaColorPicker.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/liquid/LiquidEmitter.hpp"

namespace gr {

void LavaColorPicker::fields(FieldVisitor& v) {
    v("Colors", Colors);
    v("Spawner", Spawner);
}

void LavaColorPicker::start() { startRoutine(pick()); }

Routine LavaColorPicker::pick() {
    for (;;) {
        co_await seconds(interval);
        // Because the wait comes first, an empty list idles here without blocking the frame.
        if (Colors.empty()) continue;
        last_ = Colors[std::size_t(world().random.range(0, int(Colors.size()) - 1))];
        if (Spawner)
            if (auto* e = Spawner->getComponent<LiquidEmitter>()) e->setColor(last_);
    }
}

GR_REGISTER_COMPONENT(LavaColorPicker);

}  // namespace gr
