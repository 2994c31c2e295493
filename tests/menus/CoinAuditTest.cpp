// Coins are money: a scripted run through the wallet's flows ends with the stored
// balance equal to the start balance plus what was paid in minus what was spent;
// a purchase the wallet cannot pay changes nothing; and a purchase killed at any
// moment leaves the debit and the goods together or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "WalletFixture.hpp"
#include "ads/AdsFixture.hpp"
#include "support/KilledChild.hpp"
#include "menus/map/MenuMapLevel.hpp"
#include "menus/map/PopupChooseFish.hpp"
#include "menus/shop/PopupGetCoinSuccessVideo.hpp"
#include "platform/ui/PopupOpener.hpp"
#include "platform/ui/Text.hpp"
#include "tank/PopupBuyFish.hpp"
#include "tank/PopupSellFish.hpp"
#include "tank/TankFixture.hpp"

namespace gr::test {
namespace {

constexpr const char* kFish2Buy = "Canvas/PopupChooseFish/Panel/Fish2/Bt";
constexpr int kFish2Price = 1500;  // the chooser's price of fish 2 in the level data

// The balance on disk, as the next start of the game would find it.
int diskCoins(const std::string& path) {
    Store s;
    EXPECT_TRUE(s.open(path));
    return s.getInt(MyConstan::Key_Coin, -1);
}

TEST(CoinAudit, EveryFlowAddsUpAndWhatCannotBePaidChangesNothing) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    AdsSettingsScope ads;  // short loads and videos, every load fills
    WalletScene s(path);
    int ledger = 600;  // what the wallet must hold: start + credits - debits

    ASSERT_TRUE(s.load("MapLoading2"));
    EXPECT_EQ(s.coins(), ledger);

    // A rewarded video paid out: the coin popup comes, and only collecting it credits.
    CoinManager::instance->AddPopupGetCoinSuccess();
    s.h.seconds(0.3);
    const std::string popup = "Canvas/PopupGetCoinVideoSuccess(Clone)";
    ASSERT_TRUE(s.active(popup));
    EXPECT_EQ(s.get<Text>(popup + "/Panel/TextValue")->text, "+600");
    EXPECT_EQ(s.coins(), ledger);
    // Two taps in the frame it closes must not pay twice.
    auto* coinPopup = s.get<PopupGetCoinSuccessVideo>(popup);
    coinPopup->ClickClose();
    coinPopup->ClickClose();
    ledger += MyConstan::Coin_Video;
    s.h.frames(2);
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_FALSE(s.object(popup));

    // The shop's video button: the video runs to its end, then its popup pays once.
    BackgroundManager::instance->shopPopup->OpenPopup();
    s.h.seconds(0.5);
    s.tapWidget("Canvas/PopupShop(Clone)/Panel/BtVideo");
    EXPECT_EQ(s.coins(), ledger) << "nothing before the video has run";
    s.h.seconds(3);
    ASSERT_TRUE(s.active(popup));
    collectVideoCoins(s.h);
    ledger += MyConstan::Coin_Video;
    EXPECT_EQ(s.coins(), ledger);
    s.tapWidget("Canvas/PopupShop(Clone)/Panel/BtClose");
    s.h.seconds(0.5);
    EXPECT_FALSE(s.object("Canvas/PopupShop(Clone)"));

    // Unlock the next level on the map: 1000 coins, "level" 2, and level 2 starts.
    s.get<MenuMapLevel>("MenuMapLevel")->ShowPopupUnlock();
    s.h.frame();
    s.tapWidget("Canvas/PopupUnlock/Panel/BtUnlockNextLevel");
    ledger -= MyConstan::Coin_Unlock;
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.store().getInt(MyConstan::KeyLevel), 2);
    s.h.frames(2);
    EXPECT_EQ(s.world().activeSceneName(), "Level2");

    // 800 coins do not buy a 1500-coin fish: no coins go, no fish comes, the popup stays.
    ASSERT_TRUE(s.active("Canvas/PopupChooseFish"));
    s.tapWidget(kFish2Buy);
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFish(1)), 0);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFishIndexNow), 0);
    EXPECT_TRUE(s.active("Canvas/PopupChooseFish"));

    // Nor do they buy the next level back on the map.
    ASSERT_TRUE(s.load("MapLoading2"));
    s.get<MenuMapLevel>("MenuMapLevel")->ShowPopupUnlock();
    s.h.frame();
    EXPECT_FALSE(s.active("Canvas/PopupUnlock/Panel/BtUnlockNextLevel"));
    s.get<MenuMapLevel>("MenuMapLevel")->UnlockNextLevel();
    s.h.frames(2);
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.store().getInt(MyConstan::KeyLevel), 2);
    EXPECT_EQ(s.world().activeSceneName(), "MapLoading2");

    // A won level pays its score through the wallet (the end screen's call).
    ASSERT_TRUE(s.load("Level2"));
    CoinManager::instance->UpdateCoin(2500);
    ledger += 2500;

    // Now the fish is affordable: the price goes, the fish is owned and swims.
    s.tapWidget(kFish2Buy);
    ledger -= kFish2Price;
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFish(1)), 1);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFishIndexNow), 1);
    EXPECT_FALSE(s.active("Canvas/PopupChooseFish"));
    GameObject* player = s.world().findWithTag(MyConstan::TagPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "FishPlayer2");
    EXPECT_FALSE(s.active("FishPlayer"));

    // A gift unlocks a fish and costs nothing.
    s.store().setInt(MyConstan::KeyLevel, 10);
    SettingGame::instance->OpenPopupGift();
    s.h.seconds(0.5);
    s.tapWidget("Canvas/GiftPopup(Clone)/Panel/GiftFish2/Button");
    EXPECT_EQ(s.store().getInt(MyConstan::keyFish(2)), 1);
    EXPECT_EQ(s.coins(), ledger);

    s.h.frame();
    EXPECT_EQ(ledger, 600 + 600 + 600 - 1000 + 2500 - 1500);
    EXPECT_EQ(diskCoins(path), ledger);
}

// A store with 2000 coins and fish 2 not owned, on disk.
void prepareBuyer(const std::string& path) {
    Store s;
    ASSERT_TRUE(s.open(path));
    s.setInt(MyConstan::Key_Coin, 2000);
    s.setInt(MyConstan::keyFish(0), 1);
    for (int i = 1; i < 8; ++i) s.setInt(MyConstan::keyFish(i), 0);
    s.setInt(MyConstan::keyFishIndexNow, 0);
    s.setInt(MyConstan::Key_Language, 3);
    s.commit();
}

struct Outcome {
    int coins, fish2, index;
};

Outcome readOutcome(const std::string& path) {
    Store s;
    EXPECT_TRUE(s.open(path));
    return {s.getInt(MyConstan::Key_Coin, -1), s.getInt(MyConstan::keyFish(1)), s.getInt(MyConstan::keyFishIndexNow)};
}

// Paid and owned, or neither.
void expectWholePurchaseOrNone(const Outcome& o, const std::string& when) {
    const bool none = o.coins == 2000 && o.fish2 == 0 && o.index == 0;
    const bool whole = o.coins == 2000 - kFish2Price && o.fish2 == 1 && o.index == 1;
    EXPECT_TRUE(none || whole) << when << ": coin " << o.coins << ", keyFish2 " << o.fish2 << ", keyFishIndexNow "
                               << o.index;
}

TEST(CoinAudit, APurchaseKilledInsideItsFrameLeavesNeitherDebitNorFish) {
    for (bool frameEnds : {false, true}) {
        TempDir dir;
        const std::string path = dir.file("settings.db");
        prepareBuyer(path);
        ASSERT_NO_FATAL_FAILURE(runThenKill([&] {
            WalletScene s(path);
            s.load("Level1");
            s.world().findObjectOfType<PopupChooseFish>(true)->ChooseFish(1);
            if (frameEnds) s.h.frame();
            dieNow();
        }));
        Outcome o = readOutcome(path);
        expectWholePurchaseOrNone(o, frameEnds ? "killed after the frame" : "killed inside the frame");
        EXPECT_EQ(o.fish2, frameEnds ? 1 : 0);
    }
}

// The game itself, tapping "buy" on fish 2, killed at moments spread over the purchase.
TEST(CoinAudit, TheGameKilledAtAnyMomentOfAPurchaseKeepsItWholeOrUndone) {
    TempDir scripts;
    const std::string input = scripts.file("buy.txt");
    // The tutorial overlay's "Got it!" first, then fish 2's buy button, at 1280x720.
    std::ofstream(input) << "0.2 tap 640 558\n0.5 tap 531 335\n";
    auto run = [&](const std::string& dir, int killAfterMs) {
        pid_t child = fork();
        if (child == 0) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            execl(GULPREEF_BINARY, GULPREEF_BINARY, "--headless", "--scene", "Level1", "--seconds", "3",
                  "--data-dir", dir.c_str(), "--input", input.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (killAfterMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            kill(child, SIGKILL);
        }
        waitpid(child, &status, 0);
        return status;
    };

    // Left alone, the run buys the fish: the kills below are not killing nothing.
    {
        TempDir d;
        prepareBuyer(d.file("settings.db"));
        int status = run(d.path(), -1);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Outcome o = readOutcome(d.file("settings.db"));
        EXPECT_EQ(o.fish2, 1);
        expectWholePurchaseOrNone(o, "a full run");
    }
    for (int ms = 100; ms <= 2000; ms += 95) {
        TempDir d;
        prepareBuyer(d.file("settings.db"));
        run(d.path(), ms);
        expectWholePurchaseOrNone(readOutcome(d.file("settings.db")), "killed after " + std::to_string(ms) + " ms");
    }
}

// The aquarium's flows on the same ledger: a fish bought, a purchase too dear, coins
// collected (one tapped twice), a fish sold, and lying coins lost on leaving.
TEST(CoinAudit, TheTankFlowsAddUpToo) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    TankScene s(path);
    s.prepare(5000, {{"tankfish_koi", 1}});
    int ledger = 5000;
    ASSERT_TRUE(s.enter());

    s.tapWidget("Canvas/ShopUI/Panel/Grid/Goldfish");
    s.tapWidget("Canvas/PopupBuy/Panel/BtYes");
    ledger -= 2000;
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.count("tankfish_goldfish"), 1);

    s.menu()->ClickShop();
    s.h.frame();
    s.tapWidget("Canvas/ShopUI/Panel/Grid/Seahorse");  // 8000: more than the wallet holds
    s.tapWidget("Canvas/PopupBuy/Panel/BtYes");
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.count("tankfish_seahorse"), 0);
    s.tapWidget("Canvas/PopupNotEnoughCoin/Panel/BtClose");

    s.h.seconds(25);  // both fish have dropped their coins: 40 (koi) and 20 (goldfish)
    auto coins = s.coinsInTank();
    ASSERT_EQ(coins.size(), 2u);
    CoinInTank* first = coins[0];
    const int firstValue = first->coin;
    s.tapWorld(first->transform().position());
    first->Fly();  // a second tap while it flies
    s.h.seconds(1.2);
    ledger += firstValue;
    EXPECT_EQ(s.coins(), ledger);

    auto* sell = s.get<PopupSellFish>("Canvas/PopupSell");
    FishInTank* koi = nullptr;
    for (FishInTank* f : s.fish())
        if (f->key == "tankfish_koi_numberFish") koi = f;
    ASSERT_TRUE(koi);
    sell->OnClickFishTank(koi);
    s.tapWidget("Canvas/PopupSell/Panel/BtYes");
    ledger += 4000;
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(s.count("tankfish_koi"), 0);

    // The second coin is left lying: leaving loses it and nothing else.
    ASSERT_TRUE(s.load("MapLoading2"));
    s.h.frame();
    EXPECT_EQ(s.coins(), ledger);
    EXPECT_EQ(ledger, 5000 - 2000 + firstValue + 4000);
    EXPECT_EQ(diskCoins(path), ledger);
}

// 3000 coins and one goldfish (2000 coins) on disk, a later visit of the tank.
void prepareTank(const std::string& path) {
    Store s;
    ASSERT_TRUE(s.open(path));
    s.setInt(MyConstan::Key_Coin, 3000);
    s.setInt("tankfish_goldfish_numberFish", 1);
    s.setInt(MyConstan::KeyFirstTimeInTank, 1);
    s.setInt(MyConstan::Key_Language, 3);
    s.commit();
}

std::pair<int, int> tankOutcome(const std::string& path) {
    Store s;
    EXPECT_TRUE(s.open(path));
    return {s.getInt(MyConstan::Key_Coin, -1), s.getInt("tankfish_goldfish_numberFish", -1)};
}

// A tank purchase or sale killed at the frames around it: the stored balance and
// count changed together or not at all, and once the frame is over, together.
TEST(CoinAudit, ATankBuyOrSellKilledAtAnyFrameIsWholeOrUndone) {
    enum class Op { Buy, Sell };
    for (Op op : {Op::Buy, Op::Sell}) {
        const std::pair<int, int> before{3000, 1};
        const std::pair<int, int> after = op == Op::Buy ? std::pair{1000, 2} : std::pair{5000, 0};
        for (int framesAfter : {0, 1, 2, 30, 61, 75}) {
            TempDir dir;
            const std::string path = dir.file("settings.db");
            prepareTank(path);
            ASSERT_NO_FATAL_FAILURE(runThenKill([&] {
                TankScene s(path);
                s.enter();
                if (op == Op::Buy) {
                    auto* buy = s.world().findObjectOfType<PopupBuyFish>(true);
                    for (ItemFish_Tank* item : s.world().findObjectsOfType<ItemFish_Tank>(true))
                        if (item->keyNumberFish == "tankfish_goldfish_numberFish") s.menu()->OnClickItemFishInTank(item);
                    buy->ClickYes();
                } else {
                    auto* sell = s.world().findObjectOfType<PopupSellFish>(true);
                    s.menu()->ClickCloseShop();
                    sell->OnClickFishTank(s.fish().at(0));
                    sell->ClickYes();
                }
                s.h.frames(framesAfter);
                dieNow();
            }));
            const auto o = tankOutcome(path);
            const std::string when = std::string(op == Op::Buy ? "buy" : "sell") + " killed " +
                                     std::to_string(framesAfter) + " frames after";
            EXPECT_TRUE(o == before || o == after) << when << ": coin " << o.first << ", count " << o.second;
            EXPECT_EQ(o, framesAfter == 0 ? before : after) << when;
        }
    }
}

}  // namespace
}  // namespace gr::test
