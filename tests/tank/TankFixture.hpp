#pragma once
// The aquarium at a chosen screen size, with owned fish prepared in the store,
// and taps on world points through the real input path.
#include <string>
#include <utility>
#include <vector>

#include "menus/WalletFixture.hpp"
#include "platform/render/Camera.hpp"
#include "tank/CoinInTank.hpp"
#include "tank/FishInTank.hpp"
#include "tank/ItemFish_Tank.hpp"
#include "tank/MenuTank.hpp"

namespace gr::test {

// The ten kinds of the shop: card name, picture name, base price.
struct TankKind {
    const char* card;
    const char* picture;
    int basePrice;
};
inline const std::vector<TankKind>& tankKinds() {
    static const std::vector<TankKind> k = {
        {"Neon", "tankfish_neon", 15},         {"Danio", "tankfish_danio", 25},
        {"Guppy", "tankfish_guppy", 40},       {"Goldfish", "tankfish_goldfish", 50},
        {"Rainbow", "tankfish_rainbow", 60},   {"Mandarin", "tankfish_mandarin", 80},
        {"Koi", "tankfish_koi", 100},          {"Discus", "tankfish_discus", 125},
        {"Idol", "tankfish_idol", 150},        {"Seahorse", "tankfish_seahorse", 200}};
    return k;
}
inline std::string countKey(const std::string& picture) { return picture + "_numberFish"; }

class TankScene : public WalletScene {
public:
    explicit TankScene(const std::string& storePath = {}, int width = 1280, int height = 720)
        : WalletScene(storePath, width, height) {}

    // A later visit (the shop opens at entry) with this balance and these counts.
    void prepare(int coins, const std::vector<std::pair<std::string, int>>& counts, bool visited = true) {
        store().setInt(MyConstan::Key_Coin, coins);
        for (auto& [picture, n] : counts) store().setInt(countKey(picture), n);
        if (visited) store().setInt(MyConstan::KeyFirstTimeInTank, 1);
    }
    bool enter() { return load("Tank"); }

    std::vector<FishInTank*> fish() { return world().findObjectsOfType<FishInTank>(); }
    std::vector<CoinInTank*> coinsInTank() { return world().findObjectsOfType<CoinInTank>(); }
    MenuTank* menu() { return world().findObjectOfType<MenuTank>(true); }
    int count(const std::string& picture) { return store().getInt(countKey(picture)); }

    // A tap at a world point, where the player sees it, and the frames of its press and release.
    void tapWorld(Vec3 p) {
        Vec3 s = Camera::main()->worldToScreenPoint(p);
        h.tap(s.x, world().input.screenSize().y - s.y);
        h.frames(2);
    }
    void closeShop() {
        if (active("Canvas/ShopUI")) tapWidget("Canvas/ShopUI/Panel/BtCloseShop");
    }
};

}  // namespace gr::test
