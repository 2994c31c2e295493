/*
 * Fills the store with first-run defaults, decides whether the daily gift opens and gives other
 * components the world scale. Awake stores the language and settles which copy is kept; start then
 * writes the other missing keys and checks the gift date. Defaults go only to keys that are
 * absent, so values saved in an earlier run survive.
 */
#include "core/SettingGame.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "platform/Log.hpp"
#include "platform/Store.hpp"
#include "platform/DateTime.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"
#include "platform/ui/PopupOpener.hpp"

namespace gr {

Ref<SettingGame> SettingGame::instance;

void SettingGame::fields(FieldVisitor& v) {
    v("scaleWold", scaleWold);
    v("isShowSplash", isShowSplash);
    v("popupGift", popupGift);
}

void SettingGame::awake() {
    // Before any start, so the level controller and every caption read the stored language.
    storeDefaultLanguage(world().store);
    keepFirstInstance(instance, *this, LaterCopy::Destroy, SceneLoads::Follow);
    // A copy on its way out is marked too; it still goes at the end of the frame.
    world().dontDestroyOnLoad(gameObject());
}

void SettingGame::start() {
    world().dontDestroyOnLoad(gameObject());
    SetFirst();
}

void SettingGame::SetFirst() {
    Store& store = world().store;
    auto setIfMissing = [&](const std::string& key, int value) {
        if (!store.hasKey(key)) store.setInt(key, value);
    };
    setIfMissing(MyConstan::keyFishIndexNow, 0);
    setIfMissing(MyConstan::keyFish1, 1);
    for (int i = 1; i < 8; ++i) setIfMissing(MyConstan::keyFish(i), 0);
    setIfMissing(MyConstan::keyNumberDayGift, 1);

    DateTime now = DateTime::now();
    // On a first run the date is written and read straight back, so days comes out as 0 and no
    // gift opens.
    if (!store.hasKey(MyConstan::keyDayLastPlay)) store.setString(MyConstan::keyDayLastPlay, now.toString());
    auto first = DateTime::parse(store.getString(MyConstan::keyDayLastPlay));
    if (!first) {
        // An unreadable first-play date counts from today rather than opening gifts forever.
        Log::error("keyDayLastPlay is not a date: \"" + store.getString(MyConstan::keyDayLastPlay) + "\"");
        return;
    }
    long long days = DateTime::daysBetween(*first, now);
    // The comparison is strict: with a stored count of 1, one day after the stored date opens
    // nothing and two days open the gift. Neither the date nor the count is moved on here.
    if (days > store.getInt(MyConstan::keyNumberDayGift)) OpenPopupGift();
}

// The three Chinese settings share one index, and a device language without a case of its own
// falls back to English, so the caller gets an index for any input.
int SettingGame::defaultLanguageIndex(SystemLanguage device) {
    switch (device) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return int(Language::CHINA);
        case SystemLanguage::Danish: return int(Language::DANISH);
        case SystemLanguage::Dutch: return int(Language::DUTCH);
        case SystemLanguage::French: return int(Language::FRENCH);
        case SystemLanguage::German: return int(Language::GERMAN);
        case SystemLanguage::Indonesian: return int(Language::INDONESIA);
        case SystemLanguage::Italian: return int(Language::ITALIA);
        case SystemLanguage::Japanese: return int(Language::JAPAN);
        case SystemLanguage::Korean: return int(Language::KOREAN);
        case SystemLanguage::Norwegian: return int(Language::NORWEGIAN);
        case SystemLanguage::Portuguese: return int(Language::PORTGUESE);
        case SystemLanguage::Russian: return int(Language::RUSIAN);
        case SystemLanguage::Spanish: return int(Language::SPANISH);
        case SystemLanguage::Thai: return int(Language::THAILAND);
        case SystemLanguage::Turkish: return int(Language::TURKISH);
        case SystemLanguage::Vietnamese: return int(Language::VIETNAM);
        default: return int(Language::ENGLISH);
    }
}

// The key's presence is the only mark of a first start: while it exists the device language is
// ignored, and once it is deleted the next call picks the device language again.
bool SettingGame::storeDefaultLanguage(Store& store) {
    if (store.hasKey(MyConstan::Key_Language)) return false;
    const SystemLanguage device = Device::systemLanguage();
    const int index = defaultLanguageIndex(device);
    store.setInt(MyConstan::Key_Language, index);
    Log::info(logLine("first start: device language ", Device::languageName(device), " -> Language ", index));
    return true;
}

// The scale is multiplied, not set, so call this once per object: at 0.7 a second call would leave
// 0.49 of the original size. The empty result lets a caller tell a missing settings object from a
// scale of 1.
std::optional<float> SettingGame::applyWorldScale(Component& c) {
    GameObject* holder = c.world().findWithTag("SettingGame");
    auto* sg = holder ? holder->getComponent<SettingGame>() : nullptr;
    if (!sg) return std::nullopt;
    c.transform().setLocalScale(c.transform().localScale() * sg->scaleWold);
    return sg->scaleWold;
}

// Called from SetFirst and also registered by name below; without a popup assigned it does
// nothing.
void SettingGame::OpenPopupGift() {
    if (popupGift) popupGift->OpenPopup();
}

GR_REGISTER_COMPONENT(SettingGame);
GR_METHOD(SettingGame, OpenPopupGift);

}  // namespace gr
