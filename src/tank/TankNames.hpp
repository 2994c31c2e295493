#pragma once
// The names the aquarium looks up: its scene, the counter coins fly to, and the
// templates it loads by path. Checked by --check-data (TankDataChecks.cpp).
#include <string>

namespace gr {

struct TankNames {
    TankNames() = delete;

    static constexpr const char* SceneTank = "Tank";
    static constexpr const char* CoinTotal = "CoinTotal";
    static constexpr const char* CoinTemplate = "Tank/coin";
    static constexpr const char* PortalTemplate = "Tank/SpinPortalGold";

    // The picture of a dropped coin grows with its value: "", "1", "2" or "3".
    static std::string coinSuffix(int value) {
        if (value < 10) return "";
        if (value <= 30) return "1";
        if (value <= 59) return "2";
        return "3";
    }
};

}  // namespace gr
