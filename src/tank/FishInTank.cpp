/*
 * Runs a one-second timer from start until the fish has dropped its coin. The coin object comes
 * from a template chosen by the fish's coin value, is placed where the fish is at that moment, and
 * is given that value to pay out.
 */
#include "tank/FishInTank.hpp"

#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "tank/CoinInTank.hpp"
#include "tank/TankNames.hpp"

namespace gr {

void FishInTank::fields(FieldVisitor& v) {
    v("coin", coin);
    v("price", price);
    v("timeAddCoin", timeAddCoin);
    v("key", key);
    v("time", time);
    v("addedCoin", addedCoin);
    v("name", name);
}

void FishInTank::start() {
    timeAddCoin = world().random.range(5, 19);
    startRoutine("AddCoin", AddCoinRoutine());
}

Routine FishInTank::AddCoinRoutine() {
    while (!addedCoin) {
        co_await seconds(1.0f);
        time += 1;
        // With time at 0 and timeAddCoin at 7, the seventh wait drops the coin; addedCoin then
        // ends the loop.
        if (time >= timeAddCoin) {
            time = 0;
            AddCoin();
            addedCoin = true;
        }
    }
}

void FishInTank::AddCoin() {
    name = TankNames::coinSuffix(coin);
    Vec3 at = transform().position();
    GameObject* c = world().instantiateResource(TankNames::CoinTemplate + name);
    if (!c) return;  // the missing template is logged by the loader
    c->transform().setPosition(at);
    if (auto* cit = c->getComponent<CoinInTank>()) cit->coin = coin;
    else Log::error(std::string(TankNames::CoinTemplate) + name + " carries no CoinInTank");
}

GR_REGISTER_COMPONENT(FishInTank);
GR_METHOD(FishInTank, AddCoin);

}  // namespace gr
