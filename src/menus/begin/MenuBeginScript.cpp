/*
 * Prepares the main menu and routes its buttons to scenes, links and popups. On start it fills in
 * missing settings, settles and applies the language, shows the matching flag, and then fits the
 * background and ad area to the screen shape. Later starts find the stored values and keep them,
 * so the defaults matter only on a first run. The click methods are short and mostly independent
 * of each other.
 */
#include "menus/begin/MenuBeginScript.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/share/NativeShare.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PopupOpener.hpp"

namespace gr {

namespace {
constexpr const char* kPrivacyPolicy = "https://www.example.com/gulpreef/privacy-policy";
}

void MenuBeginScript::fields(FieldVisitor& v) {
    v("btSetLanguage", btSetLanguage);
    v("btCloseLanguage", btCloseLanguage);
    v("scrollLanguage", scrollLanguage);
    v("popupShareFace", popupShareFace);
    v("Bg", Bg);
    v("MyAds", MyAds);
    v("btLeaderboard", btLeaderboard);
    v("btArchiment", btArchiment);
    v("numberButton", numberButton);
    v("deleteall", deleteall);
    v("btShareFace", btShareFace);
}

void MenuBeginScript::start() {
    // The levels' menus pause by setting the time scale to 0, so the menu makes sure time runs
    // again.
    world().time.timeScale = 1;
    Store& store = world().store;
    if (!store.hasKey(MyConstan::keyLevelMinigame)) store.setInt(MyConstan::keyLevelMinigame, 1);
    // Set on the shared input object, so it holds beyond this menu until other code changes it.
    world().input.multiTouchEnabled = false;
    // The same rule as in MenuOptionPlay::SetBegin: 0 means not set and becomes 1, so the settings
    // are usable before the options popup has ever been opened.
    for (const char* key : {MyConstan::Key_TypeController, MyConstan::Key_Music_Bg, MyConstan::Key_SoundFx})
        if (store.getInt(key) == 0) store.setInt(key, 1);

    if (btLeaderboard) btLeaderboard->addListener([this] { ClickLeaderboard(); });
    if (btArchiment) btArchiment->addListener([this] { ClickArchiment(); });
    if (btSetLanguage) btSetLanguage->addListener([this] { ClickBtSetLanguage(); });
    if (btCloseLanguage) btCloseLanguage->addListener([this] { ClickCloseSetLanguage(); });

    myLanguage = Device::systemLanguage();
    // The device language decides only when no language is stored; afterwards the stored choice
    // wins, even if the device setting changes.
    if (!store.hasKey(MyConstan::Key_Language))
        store.setInt(MyConstan::Key_Language, defaultLanguageIndex(myLanguage));
    // Applying the language and drawing the flag both read the key, so they must follow the
    // seeding above.
    applyLanguageIndex(store.getInt(MyConstan::Key_Language));
    showFlag();
    if (scrollLanguage) scrollLanguage->setActive(false);

    Vec2 screen = world().input.screenSize();
    // A screen height of 0 would divide by zero, so the design ratio is used instead, which leaves
    // the layout unchanged.
    FitScreen(screen.y > 0 ? screen.x / screen.y : designRatio);
}

// Both adjustments start from the current transform, so a second call would add to the first;
// start calls it once.
void MenuBeginScript::FitScreen(float ratio) {
    if (Bg) {
        Vec3 s = Bg->transform().localScale();
        // Only the width is stretched. With a 16:9 design, a ratio of 2.0 multiplies x by 2.0 /
        // 1.778, about 1.125, and a 4:3 screen multiplies it by 0.75.
        Bg->transform().setLocalScale({s.x * ratio / designRatio, s.y, 0});
    }
    if (MyAds) {
        // On screens wider than 16:9 the house-ad area moves left by the excess.
        Vec3 p = MyAds->transform().localPosition();
        // The shift equals the difference in ratio: at 2.0 the area moves left by about 0.222,
        // while on a narrower 4:3 screen the difference is negative and it moves right by about
        // 0.444.
        MyAds->transform().setLocalPosition({p.x - (ratio - designRatio), p.y, p.z});
    }
}

void MenuBeginScript::showFlag() {
    // One flag per language, named by its translation code.
    auto code = languageCodeOf(world().store.getInt(MyConstan::Key_Language));
    // An index without a language code is logged and the button keeps its current image.
    if (!code) {
        Log::error("MenuBeginScript: the stored language has no flag");
        return;
    }
    // The sprite path is built from the code, so each language code needs an image of that name
    // under "flags/".
    if (btSetLanguage)
        if (auto* img = btSetLanguage->gameObject()->getComponent<Image>()) img->setSprite({"flags/" + *code});
}

// Loads the same map scene that the pause popup returns to.
void MenuBeginScript::PlayGame() { world().loadScene(MyConstan::nameScrenMapLevel); }
void MenuBeginScript::ClickTank() { world().loadScene("Tank"); }
void MenuBeginScript::Tutorial() { world().loadScene("Tutorial"); }
void MenuBeginScript::ClickOption() { world().loadScene("SceneOption"); }
void MenuBeginScript::ClickMore() { world().loadScene("QuangCao"); }
void MenuBeginScript::ClickRate() { Device::openURL(MyConstan::linkRate); }
void MenuBeginScript::ShareFace() { NativeShare::share(MyConstan::linkStore, ""); }
void MenuBeginScript::ClickPolicy() { Device::openURL(kPrivacyPolicy); }

void MenuBeginScript::ClickClosePopupShareFace() {
    if (popupShareFace) popupShareFace->setActive(false);
}

void MenuBeginScript::ClickArchiment() {
    // Both the shared settings object and its gift popup are tested, so the button does nothing in
    // a scene that lacks either.
    if (SettingGame::instance && SettingGame::instance->popupGift) SettingGame::instance->popupGift->OpenPopup();
}

void MenuBeginScript::ClickBtSetLanguage() {
    // Only shows the list; start hides it, and ClickCloseSetLanguage hides it again without
    // touching the stored language.
    if (scrollLanguage) scrollLanguage->setActive(true);
}

void MenuBeginScript::ClickCloseSetLanguage() {
    if (scrollLanguage) scrollLanguage->setActive(false);
}

GR_REGISTER_COMPONENT(MenuBeginScript);
GR_METHOD(MenuBeginScript, PlayGame);
GR_METHOD(MenuBeginScript, ClickTank);
GR_METHOD(MenuBeginScript, Tutorial);
GR_METHOD(MenuBeginScript, ClickOption);
GR_METHOD(MenuBeginScript, ClickMore);
GR_METHOD(MenuBeginScript, ClickRate);
GR_METHOD(MenuBeginScript, ShareFace);
GR_METHOD(MenuBeginScript, ClickClosePopupShareFace);
GR_METHOD(MenuBeginScript, ClickPolicy);
GR_METHOD(MenuBeginScript, ClickArchiment);
GR_METHOD(MenuBeginScript, ClickBtSetLanguage);
GR_METHOD(MenuBeginScript, ClickCloseSetLanguage);
GR_METHOD(MenuBeginScript, ClickLeaderboard);
GR_METHOD(MenuBeginScript, ClickRank);
GR_METHOD(MenuBeginScript, ClickInviteFace);
GR_METHOD(MenuBeginScript, ClickGameCenter);

}  // namespace gr
