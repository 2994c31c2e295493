// The aquarium as the player meets it: owned fish put back on every visit, one
// coin per fish and visit, coins tapped to the counter, buying and selling through
// the popups, the first-visit tutorial and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TankFixture.hpp"
#include "core/EventID.hpp"
#include "core/HealthScript.hpp"
#include "menus/begin/MenuBeginScript.hpp"
#include "menus/endscreens/MenuGameCompleteScript.hpp"
#include "menus/map/MenuMapLevel.hpp"
#include "platform/ui/Text.hpp"
#include "tank/PopupBuyFish.hpp"
#include "tank/PopupSellFish.hpp"
#include "tank/TankNames.hpp"

namespace gr::test {
namespace {

TEST(TankCoins, ValueAndPictureFollowThePrice) {
    struct Case {
        int value;
        const char* suffix;
    };
    // The values stand on both sides of each boundary: below 10 there is no suffix, 10 to 30 give
    // "1", 31 to 59 give "2", and 60 and up give "3".
    for (Case c : {Case{0, ""}, {9, ""}, {10, "1"}, {30, "1"}, {31, "2"}, {59, "2"}, {60, "3"}, {80, "3"}})
        EXPECT_EQ(TankNames::coinSuffix(c.value), c.suffix) << c.value;
    // A base price of 25 sells for 1000 coins and drops coins of 10.
    EXPECT_EQ(FishInTank::coinOf(25 * ItemFish_Tank::priceFactor), 10);
    // A coin is a hundredth of the price, rounded down, so 999 gives 9 and not 10.
    EXPECT_EQ(FishInTank::coinOf(999), 9);
    // The trailing space belongs to the text that is compared; the selling text has none.
    EXPECT_EQ(PopupBuyFish::buyText(40), "-40 Coin ");
    EXPECT_EQ(PopupSellFish::sellText(40), "+40 Coin");
}

TEST(TankEntry, EachOwnedFishDropsOneCoinPerVisitInsideItsWait) {
    TankScene s;
    s.prepare(600, {{"tankfish_goldfish", 3}});
    ASSERT_TRUE(s.enter());
    // The reload at the end of the body starts the second visit, so the same checks run again on
    // newly made fish.
    for (int visit = 0; visit < 2; ++visit) {
        auto fish = s.fish();
        ASSERT_EQ(fish.size(), 3u) << "visit " << visit;
        // Both starting values lie outside the 5 to 19 range of waits, so the first fish replaces
        // them.
        int first = 99, last = 0;
        for (FishInTank* f : fish) {
            EXPECT_GE(f->timeAddCoin, 5);
            EXPECT_LE(f->timeAddCoin, 19);
            // The goldfish's base price of 50 times a factor of 40 gives 2000, and a hundredth of
            // that is the coin of 20.
            EXPECT_EQ(f->price, 2000);
            EXPECT_EQ(f->coin, 20);
            EXPECT_EQ(f->key, "tankfish_goldfish_numberFish");
            first = std::min(first, f->timeAddCoin);
            last = std::max(last, f->timeAddCoin);
        }
        EXPECT_TRUE(s.coinsInTank().empty());
        // Stops just short of the earliest drop, then runs just past the latest. With waits of 7
        // to 12 seconds the steps are 6.9 and 5.2, which ends at about 12.1.
        s.h.seconds(first - 0.1);
        EXPECT_TRUE(s.coinsInTank().empty()) << "no coin before the shortest wait";
        s.h.seconds(last - first + 0.2);
        auto coins = s.coinsInTank();
        ASSERT_EQ(coins.size(), 3u);
        for (CoinInTank* c : coins) {
            EXPECT_EQ(c->coin, 20);
            EXPECT_EQ(c->gameObject()->name, "coin1(Clone)");
        }
        // Longer than the longest wait of 19 seconds, so a fish that started its wait again would
        // have dropped a fourth coin by now.
        s.h.seconds(25);
        EXPECT_EQ(s.coinsInTank().size(), 3u) << "one coin per fish and visit";
        EXPECT_EQ(s.coins(), 600) << "lying coins are not paid";
        // Leaving loses the lying coins and nothing else; the next visit starts afresh.
        ASSERT_TRUE(s.enter());
        EXPECT_EQ(s.coins(), 600);
        EXPECT_EQ(s.count("tankfish_goldfish"), 3);
    }
}

TEST(TankEntry, FirstVisitShowsTheTutorialOnceThenTheShop) {
    TankScene s;
    // Only the balance is written here. prepare() would also set the visited flag, and the
    // tutorial would not show.
    s.store().setInt(MyConstan::Key_Coin, 600);
    ASSERT_TRUE(s.enter());
    EXPECT_TRUE(s.active("Canvas/PopupTutorial"));
    EXPECT_FALSE(s.active("Canvas/ShopUI"));
    // The flag is already stored while the tutorial is still open, so leaving without closing it
    // counts as a visit too.
    EXPECT_EQ(s.store().getInt(MyConstan::KeyFirstTimeInTank), 1);
    s.tapWidget("Canvas/PopupTutorial/Panel/BtGotIt");
    EXPECT_FALSE(s.active("Canvas/PopupTutorial"));
    // Every entry names its kind and creates its count as 0.
    for (const TankKind& k : tankKinds()) {
        // hasKey() tells a stored 0 from a count that was never written.
        EXPECT_TRUE(s.store().hasKey(countKey(k.picture))) << k.picture;
        EXPECT_EQ(s.store().getInt(std::string(k.picture) + "_unlock"), 1);
    }
    ASSERT_TRUE(s.enter());
    EXPECT_FALSE(s.active("Canvas/PopupTutorial"));
    EXPECT_TRUE(s.active("Canvas/ShopUI"));
    // The counter counts up from 0 to the balance over two seconds.
    auto* text = s.get<Text>("Canvas/CoinTotal/TextCoin");
    // Half of the two-second count. The bounds are loose because only a value strictly between the
    // ends matters; the 1.2 seconds further down pass its end.
    s.h.seconds(1);
    int midway = std::stoi(text->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 600);
    s.h.seconds(1.2);
    EXPECT_EQ(text->text, "600");
}

TEST(TankCoins, ATappedCoinFliesToTheCounterAndPaysOnceOnArrival) {
    TankScene s;
    s.prepare(600, {{"tankfish_koi", 1}});
    ASSERT_TRUE(s.enter());
    s.closeShop();
    // The longest wait is 19 seconds, which leaves at least 5 for the coin to sink.
    s.h.seconds(24);  // dropped and sunk to the gravel
    auto coins = s.coinsInTank();
    ASSERT_EQ(coins.size(), 1u);
    CoinInTank* coin = coins[0];
    // Koi: 100 times 40 is 4000, so the coin is 40, which falls in the 31 to 59 band and takes the
    // picture with suffix 2.
    EXPECT_EQ(coin->coin, 40);
    EXPECT_EQ(coin->gameObject()->name, "coin2(Clone)");
    EXPECT_FLOAT_EQ(coin->transform().position().z, -5);
    Vec3 lying = coin->transform().position();
    EXPECT_LT(lying.y, -3.0f) << "coins sink to the floor";

    s.tapWorld(lying);
    s.h.frames(2);
    ASSERT_TRUE(coin->isClick);
    // Read while the coin still exists; once it has paid it is gone from the tank, and the pointer
    // must not be used again.
    Vec3 goal = coin->targetPoint();
    // A second tap on the flying coin changes nothing.
    s.tapWorld(coin->transform().position());
    // The two taps and the frames between them took about 0.1 seconds, so this check falls about
    // 0.6 seconds after the first tap and the next at about 1.2. The arrival has to lie between
    // them.
    s.h.seconds(0.5);
    EXPECT_EQ(s.coins(), 600) << "paid on arrival, not on the tap";
    s.h.seconds(0.6);
    EXPECT_EQ(s.coins(), 640);
    EXPECT_TRUE(s.coinsInTank().empty());
    // Time for a second payment to show, had the repeated tap caused one: the balance would then
    // read 680.
    s.h.seconds(3);
    EXPECT_EQ(s.coins(), 640);
    EXPECT_EQ(s.get<Text>("Canvas/CoinTotal/TextCoin")->text, "640");
    // It flew towards the counter at the top right.
    EXPECT_GT(goal.x, 3);
    EXPECT_GT(goal.y, 3);
}

TEST(TankCoins, ACoinTappedBeforeLeavingIsPaidAndLyingOnesAreLost) {
    TankScene s;
    s.prepare(600, {{"tankfish_koi", 2}});
    ASSERT_TRUE(s.enter());
    s.closeShop();
    s.h.seconds(24);
    auto coins = s.coinsInTank();
    ASSERT_EQ(coins.size(), 2u);
    // Starts the flight directly, without a tap, so that exactly one of the two coins is on its
    // way.
    coins[0]->Fly();
    // Short enough to leave in mid-flight: the test above finds a coin still unpaid half a second
    // after its tap.
    s.h.seconds(0.3);
    s.menu()->ClickPlay();
    s.h.frames(3);
    EXPECT_EQ(s.world().activeSceneName(), "MapLoading2");
    EXPECT_EQ(s.coins(), 640) << "the flying coin is the player's; the lying one is lost";
}

TEST(TankShop, BuyingThroughThePopupDebitsThePriceAndAddsAFish) {
    TankScene s;
    s.prepare(2000, {});
    ASSERT_TRUE(s.enter());
    ASSERT_TRUE(s.active("Canvas/ShopUI"));
    EXPECT_EQ(s.get<Text>("Canvas/ShopUI/Panel/Grid/Goldfish/Price/Text")->text, "2000");
    s.tapWidget("Canvas/ShopUI/Panel/Grid/Goldfish");
    ASSERT_TRUE(s.active("Canvas/PopupBuy"));
    EXPECT_EQ(s.get<Text>("Canvas/PopupBuy/Panel/TextBuy")->text, "-2000 Coin ");
    EXPECT_FALSE(s.active("Canvas/PopupBuy/Panel/TextUnlock"));
    s.tapWidget("Canvas/PopupBuy/Panel/BtYes");
    // Exactly the balance: the purchase goes through and leaves nothing.
    EXPECT_EQ(s.coins(), 0);
    // The count is stored at once, ahead of the fish itself, so the purchase does not depend on
    // the portal finishing.
    EXPECT_EQ(s.count("tankfish_goldfish"), 1);
    EXPECT_FALSE(s.active("Canvas/PopupBuy"));
    EXPECT_FALSE(s.active("Canvas/ShopUI"));
    EXPECT_TRUE(s.fish().empty()) << "the fish comes out of the portal a second later";
    EXPECT_TRUE(s.world().find("SpinPortalGold(Clone)"));
    s.h.seconds(1.1);
    auto fish = s.fish();
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_LT(fish[0]->transform().position().xy().magnitude(), 0.5f) << "at the portal in the middle";
    s.h.seconds(5);
    EXPECT_FALSE(s.world().find("SpinPortalGold(Clone)"));

    // The next visit puts it back.
    ASSERT_TRUE(s.enter());
    EXPECT_EQ(s.fish().size(), 1u);
}

TEST(TankShop, APurchaseTheWalletCannotPayChangesNothing) {
    TankScene s;
    // One coin short of the goldfish's 2000, the closest balance that must be refused.
    s.prepare(1999, {{"tankfish_goldfish", 1}});
    ASSERT_TRUE(s.enter());
    s.tapWidget("Canvas/ShopUI/Panel/Grid/Goldfish");
    s.tapWidget("Canvas/PopupBuy/Panel/BtYes");
    EXPECT_EQ(s.coins(), 1999);
    EXPECT_EQ(s.count("tankfish_goldfish"), 1);
    EXPECT_TRUE(s.active("Canvas/PopupNotEnoughCoin"));
    EXPECT_FALSE(s.active("Canvas/ShopUI"));
    // Longer than the second a bought fish needs to leave the portal, so one delivered by mistake
    // would be counted here.
    s.h.seconds(2);
    EXPECT_EQ(s.fish().size(), 1u);
    s.tapWidget("Canvas/PopupNotEnoughCoin/Panel/BtClose");
    EXPECT_FALSE(s.active("Canvas/PopupNotEnoughCoin"));
    // No is no.
    s.menu()->ClickShop();
    s.h.frame();
    // A neon costs 15 times 40, or 600, which 1999 covers, so only the answer No can stop this
    // purchase.
    s.tapWidget("Canvas/ShopUI/Panel/Grid/Neon");
    s.tapWidget("Canvas/PopupBuy/Panel/BtNo");
    EXPECT_FALSE(s.active("Canvas/PopupBuy"));
    EXPECT_EQ(s.coins(), 1999);
    EXPECT_EQ(s.count("tankfish_neon"), 0);
}

TEST(TankShop, SellingATappedFishPaysItsPriceAndRemovesOne) {
    TankScene s;
    s.prepare(100, {{"tankfish_discus", 2}});
    ASSERT_TRUE(s.enter());
    auto fish = s.fish();
    ASSERT_EQ(fish.size(), 2u);
    auto* sell = s.get<PopupSellFish>("Canvas/PopupSell");
    // With the shop open a fish tap does nothing.
    s.tapWorld(fish[0]->transform().position());
    s.h.frame();
    EXPECT_FALSE(sell->showed);
    s.closeShop();

    // The position is read again at the moment of the tap, since the fish may have moved since the
    // first one.
    s.tapWorld(fish[0]->transform().position());
    s.h.frame();
    ASSERT_TRUE(sell->showed);
    // Taken from the popup and not assumed to be fish[0], because the other fish may be the one
    // that caught the tap.
    FishInTank* chosen = sell->fish_Tank.get();
    ASSERT_TRUE(chosen);
    // The popup shows and hides by its scale, 1 or 0, so the scale is checked here and not whether
    // the object is active.
    EXPECT_FLOAT_EQ(s.object("Canvas/PopupSell")->transform().localScale().x, 1);
    EXPECT_EQ(s.get<Text>("Canvas/PopupSell/Panel/TextBuy")->text, "+5000 Coin");
    // A second fish tapped while the popup is open does not take its place.
    FishInTank* other = fish[0] == chosen ? fish[1] : fish[0];
    // Posting the event goes round the touch input, so it is the popup itself that has to ignore
    // the second fish.
    s.world().events.post(EventID::OnClickFishTank, other);
    EXPECT_EQ(sell->fish_Tank.get(), chosen);

    s.tapWidget("Canvas/PopupSell/Panel/BtYes");
    EXPECT_EQ(s.coins(), 5100);
    EXPECT_EQ(s.count("tankfish_discus"), 1);
    EXPECT_FALSE(sell->showed);
    EXPECT_FLOAT_EQ(s.object("Canvas/PopupSell")->transform().localScale().x, 0);
    EXPECT_EQ(s.fish().size(), 1u);
    sell->ClickYes();  // a second press after it closed sells nothing
    EXPECT_EQ(s.coins(), 5100);
    EXPECT_EQ(s.count("tankfish_discus"), 1);

    // Entering again rebuilds the tank from the stored count, which shows that the sale was saved
    // and not just the object removed.
    ASSERT_TRUE(s.enter());
    EXPECT_EQ(s.fish().size(), 1u);
}

TEST(TankShop, ASoldFishsCoinCanStillBeCollected) {
    TankScene s;
    s.prepare(0, {{"tankfish_idol", 1}});
    ASSERT_TRUE(s.enter());
    s.closeShop();
    // Past the longest wait of 19 seconds, so the coin has dropped before its fish is sold.
    s.h.seconds(20);
    ASSERT_EQ(s.coinsInTank().size(), 1u);
    auto* sell = s.get<PopupSellFish>("Canvas/PopupSell");
    sell->OnClickFishTank(s.fish()[0]);
    sell->ClickYes();
    s.h.frames(2);
    EXPECT_EQ(s.coins(), 6000);
    EXPECT_TRUE(s.fish().empty());
    s.h.seconds(4);
    ASSERT_EQ(s.coinsInTank().size(), 1u);
    s.tapWorld(s.coinsInTank()[0]->transform().position());
    s.h.seconds(1.2);
    // The idol sells for 150 times 40, or 6000, and its coin adds a hundredth of that, 60.
    EXPECT_EQ(s.coins(), 6060);
}

TEST(TankFish, FishOfEverySizeShareTheTankUnharmed) {
    TankScene s;
    std::vector<std::pair<std::string, int>> all;
    for (const TankKind& k : tankKinds()) all.push_back({k.picture, 2});
    s.prepare(0, all);
    ASSERT_TRUE(s.enter());
    s.closeShop();
    ASSERT_EQ(s.fish().size(), 20u);
    std::set<int> levels;
    std::map<FishInTank*, float> sizes;
    for (FishInTank* f : s.fish()) {
        if (auto* h = f->getComponent<HealthScript>()) levels.insert(h->level);
        sizes[f] = f->transform().localScale().x;
    }
    // Fish of a single level would make the checks below prove little, so a real mix is required
    // first.
    EXPECT_GE(levels.size(), 5u) << "big and small fish together";
    s.h.seconds(8);
    auto fish = s.fish();
    EXPECT_EQ(fish.size(), 20u) << "nobody was eaten";
    for (FishInTank* f : fish) {
        auto* h = f->getComponent<HealthScript>();
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->die);
        // A fish that was not there at the start has no entry in the map and would read as size 0,
        // so a replacement fails here as well.
        EXPECT_FLOAT_EQ(f->transform().localScale().x, sizes[f]) << "neither shrunk by a bite nor grown by a meal";
        Vec3 p = f->transform().position();
        EXPECT_LT(std::abs(p.x), 7.0f);
        EXPECT_LT(std::abs(p.y), 4.0f);
    }
    // Some coins may have dropped by now, but none was tapped, so nothing is paid.
    EXPECT_EQ(s.coins(), 0);
}

TEST(TankRoutes, OutToTheMapAndIntoTheMinigame) {
    struct Case {
        int stored;
        int level;
    };
    // Stored levels outside 1 to 100 fall back to 1, as 0, 101 and -5 do; 37 and the upper limit
    // 100 are kept. The corrected level is also written back to the store.
    for (Case c : {Case{0, 1}, {101, 1}, {-5, 1}, {37, 37}, {100, 100}}) {
        TankScene s;
        s.prepare(600, {});
        s.store().setInt(MyConstan::keyLevelMinigame, c.stored);
        ASSERT_TRUE(s.enter());
        s.menu()->ClickPlayMinigame();
        s.h.frames(2);
        EXPECT_EQ(s.store().getInt(MyConstan::keyLevelMinigame), c.level) << c.stored;
        const std::string scene = std::to_string(c.level);
        // The minigame scene, or the runtime's error where it is not in this build.
        EXPECT_TRUE(s.world().activeSceneName() == scene || s.h.logged("\"" + scene + "\""))
            << c.stored << " → " << s.world().activeSceneName();
    }
    TankScene s;
    s.prepare(600, {});
    ASSERT_TRUE(s.enter());
    s.closeShop();
    s.tapWidget("Canvas/BtPlay");
    s.h.frames(2);
    EXPECT_EQ(s.world().activeSceneName(), "MapLoading2");
}

TEST(TankRoutes, InFromTheMainMenuTheMapAndTheLevelCompleteScreen) {
    TankScene s;
    // The store outlives the scene loads, so this one fish has to be in the tank however it is
    // entered.
    s.prepare(600, {{"tankfish_neon", 1}});
    ASSERT_TRUE(s.load("Begin"));
    s.world().findObjectOfType<MenuBeginScript>(true)->ClickTank();
    s.h.frames(2);
    EXPECT_EQ(s.world().activeSceneName(), "Tank");
    ASSERT_TRUE(s.load("MapLoading2"));
    s.world().findObjectOfType<MenuMapLevel>(true)->ClickBackChooseScene();
    s.h.frames(2);
    EXPECT_EQ(s.world().activeSceneName(), "Tank");
    ASSERT_TRUE(s.load("Level1"));
    s.world().findObjectOfType<MenuGameCompleteScript>(true)->ClickMapinfo();
    s.h.frames(2);
    EXPECT_EQ(s.world().activeSceneName(), "Tank");
    // Three entries and still one fish: a visit shows the stored count and does not add to it.
    EXPECT_EQ(s.fish().size(), 1u);
}

}  // namespace
}  // namespace gr::test
