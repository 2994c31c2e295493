#pragma once
// The game's event ids on the engine's bus; the values are fixed and shared by every subsystem.

namespace gr {

enum class EventID : int {
    OnUpdateCoins = 47,
    OnShowPopupNotEnoughCoin = 67,
    OnClickButtonBg = 81,
    OnClickItemFishInTank = 82,
    OnClickFishTank = 83,
    OnCompleteLevelMinimgame = 84,
    OnShowUIEndMinigame = 85,
    OnDropWater = 86,
};

}  // namespace gr
