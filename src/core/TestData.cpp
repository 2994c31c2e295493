#include "core/TestData.hpp"

#include "core/MyConstan.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void TestData::UnlockAllLevel() { world().store.setInt(MyConstan::KeyLevel, 40); }

void TestData::ResetAll() { world().store.deleteAll(); }

void TestData::AddCoin() {
    // Coins change only through the wallet; without one in the run there is nothing to credit.
    if (CoinManager* wallet = CoinManager::instance.get()) wallet->UpdateCoin(100000);
    else Log::info("AddCoin: no wallet in this run");
}

GR_REGISTER_COMPONENT(TestData);
GR_METHOD(TestData, UnlockAllLevel);
GR_METHOD(TestData, ResetAll);
GR_METHOD(TestData, AddCoin);

}  // namespace gr
