// Coins of the level end screens: the win pays the level score, sharing 500,
// a video 600, skipping a lost level costs 1000. Every change is in the stored
// balance by the end of its frame; a skip the wallet cannot pay changes nothing.
#include "EndScreenKit.hpp"
#include "ads/AdsFixture.hpp"
#include "ads/ShowAdsManager.hpp"
#include "menus/BackgroundManager.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/Popup.hpp"
#include "platform/ui/PopupOpener.hpp"
#include "support/KilledChild.hpp"

namespace gr::test {

namespace {

class EndScreenCoins : public EndScreenLevel {
protected:
    AdsSettingsScope ads;  // short loads and videos, every load fills

    void SetUp() override {
        EndScreenLevel::SetUp();
        h->seconds(0.5);  // the rewarded video loaded
    }

    // The interstitial of the level's end covers the screen until it closes.
    void waitForNoAd() {
        for (int i = 0; i < 600 && !onScreen(*h).empty(); ++i) h->frame();
    }

    // Lets the video run to its end and collects its coins from the popup that hands them over.
    void watchVideoAndCollect() {
        h->seconds(3);
        ASSERT_NE(h->find("Canvas/PopupGetCoinVideoSuccess(Clone)"), nullptr);
        collectVideoCoins(*h);
    }

    // The level won through the controller's own end check.
    void win(int score) {
        HealthScript* p = player();
        p->lifes = 2;
        gm->maxScores = score;
        p->scores = score;
        h->seconds(0.25);
        ASSERT_TRUE(gm->endGame);
    }
};

TEST_F(EndScreenCoins, AWinPaysTheLevelScoreAtOnceAndSharingAddsToTheAnnouncedSum) {
    win(350);
    h->frame();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 950);
    EXPECT_FALSE(complete()->activeSelf());  // paid before the screen shows
    EXPECT_EQ(text(completeMenu()->textCoin), "+ 350 coin");

    h->seconds(3.5);
    ASSERT_TRUE(complete()->activeInHierarchy());
    completeMenu()->btShare->click();
    h->frame();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 1450);
    EXPECT_EQ(text(completeMenu()->textCoin), "Get 850 coin");
    EXPECT_FALSE(completeMenu()->btShare->gameObject()->activeSelf());

    waitForNoAd();
    completeMenu()->ShowVideoRewardSuccess();
    h->frame();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 1450);  // nothing before the video has run
    watchVideoAndCollect();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 2050);
    EXPECT_EQ(text(completeMenu()->textCoin), "Get 1450 coin");
}

TEST_F(EndScreenCoins, GameOverShareThenVideoAnnouncesBothAndStoresBoth) {
    showGameOver();
    MenuGameOver* m = overMenu();
    EXPECT_FALSE(m->textCoin->gameObject()->activeSelf());
    EXPECT_EQ(m->btShare->gameObject()->child(1)->getComponent<Text>()->text, "+500");

    m->btShare->click();
    h->frame();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 1100);
    EXPECT_EQ(text(m->textCoin), "get 500 coin");

    waitForNoAd();
    m->ClickVideo();
    h->frame();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 1100);
    watchVideoAndCollect();
    EXPECT_EQ(committed(MyConstan::Key_Coin), 1700);
    EXPECT_EQ(text(m->textCoin), "you get 1100 coin");
    EXPECT_TRUE(m->textCoin->gameObject()->activeSelf());
}

TEST_F(EndScreenCoins, NoVideoReadyOpensTheConnectionCheckAndPaysNothing) {
    ShowAdsManager::instance->rewardedAd = nullptr;  // nothing loaded on either network
    ShowAdsManager::instance->loadSecondVideoRewardSuccess = false;
    showGameOver();
    overMenu()->ClickVideo();
    h->frame();
    EXPECT_NE(h->find("Canvas/PopupCheckInternet(Clone)"), nullptr);
    completeMenu()->ClickVideo();  // the complete screen's video button, same rule
    h->seconds(4);
    EXPECT_EQ(onScreen(*h), "");
    EXPECT_EQ(committed(MyConstan::Key_Coin), 600);
}

class SkipLevel : public EndScreenCoins {
protected:
    GameObject* shopClone() {
        GameObject* canvas = h->world().find("Canvas");
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->name == "ShopStandIn(Clone)") return canvas->child(i);
        return nullptr;
    }
    void giveShop() {
        GameObject* shop = h->world().createObject("ShopStandIn", nullptr, true);
        shop->addComponent<Popup>();
        auto* opener = h->world().createObject("ShopOpener")->addComponent<PopupOpener>();
        opener->popupPrefab = shop;
        ASSERT_TRUE(BackgroundManager::instance);
        BackgroundManager::instance->shopPopup = opener;
    }
};

TEST_F(SkipLevel, PaysTheExactPriceForTheNextLevelOrOpensTheShopAndChangesNothing) {
    struct Case {
        int coins, level;
        bool skips;
    } cases[] = {
        {1000, 5, true},   // exactly the price: 0 left
        {4321, 1, true},
        {999, 5, false},   // one short: the shop instead
        {0, 12, false},
        {5000, 40, false}, // the last level: nowhere to skip to
        {5000, 41, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins at level " << c.level);
        start(c.coins, c.level);
        giveShop();
        showGameOver();
        overMenu()->ClickSkipLevel();
        ASSERT_TRUE(overMenu()->popupSkipLevel->activeSelf());
        h->clearLog();
        overMenu()->btYesSkipLevel->click();
        h->frame();
        EXPECT_EQ(committed(MyConstan::Key_Coin), c.skips ? c.coins - 1000 : c.coins);
        EXPECT_EQ(committed(MyConstan::KeyLevel), c.skips ? c.level + 1 : c.level);
        EXPECT_EQ(CoinManager::instance->coin, c.skips ? c.coins - 1000 : c.coins);
        bool shopOpened = !c.skips && c.level < 40;
        if (!c.skips) EXPECT_EQ(h->world().activeSceneName(), "Level1");
        else EXPECT_EQ(h->world().activeSceneName(), "Level" + std::to_string(c.level + 1));
        EXPECT_EQ(!c.skips && shopClone() != nullptr, shopOpened);
    }
}

TEST_F(SkipLevel, NoClosesThePopupAndKeepsEverything) {
    showGameOver();
    overMenu()->ClickSkipLevel();
    overMenu()->btNoSkipLevel->click();
    h->frame();
    EXPECT_FALSE(overMenu()->popupSkipLevel->activeSelf());
    EXPECT_EQ(committed(MyConstan::Key_Coin), 600);
    EXPECT_EQ(committed(MyConstan::KeyLevel), 1);
}

TEST(SkipLevelKilled, APlayerKilledAtAnyFrameKeepsTheLevelAndItsPriceTogether) {
    for (int framesBeforeKill : {0, 1, 2, 6}) {
        SCOPED_TRACE(framesBeforeKill);
        TempDir dir;
        std::string path = dir.file("store.db");
        ASSERT_NO_FATAL_FAILURE(runThenKill([&] {
            HarnessOptions o;
            o.storePath = path;
            Harness h(o);
            h.store().setInt(MyConstan::Key_Coin, 1500);
            h.store().setInt(MyConstan::KeyLevel, 5);
            h.load("Level1");
            h.frames(2);
            GameManager* gm = GameManager::find(h.world());
            gm->ShowGameOver();
            h.frames(2);
            gm->popUpGameOver->getComponent<MenuGameOver>()->ClickYesSkipLevel();
            h.frames(framesBeforeKill);
            dieNow();
        }));
        Store s;
        ASSERT_TRUE(s.open(path));
        std::pair<int, int> kept{s.getInt(MyConstan::KeyLevel), s.getInt(MyConstan::Key_Coin)};
        if (framesBeforeKill == 0) EXPECT_EQ(kept, std::make_pair(5, 1500));  // killed before the frame ended
        else EXPECT_EQ(kept, std::make_pair(6, 500));
    }
}

}  // namespace
}  // namespace gr::test
