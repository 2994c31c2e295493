#pragma once
// An ocean level (Level1) with its end screens and a store on disk, so that a
// test can read what a frame committed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "menus/endscreens/MenuGameCompleteScript.hpp"
#include "menus/endscreens/MenuGameOver.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/Harness.hpp"

namespace gr::test {

class EndScreenLevel : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> h;
    GameManager* gm = nullptr;

    void SetUp() override { start(600); }

    void start(int coins, int level = 1) {
        HarnessOptions o;
        o.storePath = dir.file("store.db");
        h.reset();  // one world at a time: the single instances belong to the running one
        h = std::make_unique<Harness>(o);
        h->store().setInt(MyConstan::Key_Coin, coins);
        h->store().setInt(MyConstan::KeyLevel, level);
        ASSERT_TRUE(h->load("Level1"));
        h->frames(2);
        gm = GameManager::find(h->world());
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(CoinManager::instance);
    }

    HealthScript* player() { return h->world().findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>(); }
    GameObject* over() { return gm->popUpGameOver.get(); }
    GameObject* complete() { return gm->popUpGameComplete.get(); }
    MenuGameOver* overMenu() { return over()->getComponent<MenuGameOver>(); }
    MenuGameCompleteScript* completeMenu() { return complete()->getComponent<MenuGameCompleteScript>(); }
    static std::string text(const Ref<Text>& t) { return t ? t->text : "<none>"; }

    // The game-over screen as the controller shows it, started.
    void showGameOver() {
        gm->ShowGameOver();
        h->frames(2);
    }

    // What a fresh start would read from the file: only what was committed.
    int committed(const char* key) {
        Store s;
        s.open(dir.file("store.db"));
        return s.getInt(key, -1);
    }
};

}  // namespace gr::test
