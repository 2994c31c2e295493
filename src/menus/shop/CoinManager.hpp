#pragma once
#include <string>
// The coin wallet of the whole run. The stored "coin" is the truth; every credit
// and debit goes through UpdateCoin, which writes it in the same frame.
#include "platform/GameObject.hpp"

namespace gr {

class CoinManager : public Component {
    GR_COMPONENT(CoinManager)
public:
    static constexpr int startCoins = 600;
    static constexpr int videoCoins = 600;

    int coin = 0;

    static Ref<CoinManager> instance;

    void awake() override;
    void start() override;
    void onDestroy() override { cancelInvoke(); }

    // Adds newCoin (negative to spend) to the stored balance and posts OnUpdateCoins.
    // Callers check that the player can pay; this never refuses.
    void UpdateCoin(int newCoin);

    // A rewarded video for coins has paid out: shows the coin popup a moment later;
    // its closing credits the coins.
    void AddPopupGetCoinSuccess();
    void AddPopup();

    // The stored balance (the start balance on a fresh store).
    // "+600": the caption of a coin bonus.
    static std::string bonusLabel(int coins);
    static int stored(World& world);
};

}  // namespace gr
