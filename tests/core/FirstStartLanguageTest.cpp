// The first start speaks the device's language: a fresh store gets "Language"
// from the device, and the level's captions show it; a stored choice stays.
#include <gtest/gtest.h>

#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "platform/Device.hpp"
#include "platform/ui/Text.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// The first start is played on the real first level: the device's locale is overridden, the scene
// loads, the popups are opened, and the stored language index is compared with the captions shown.
// The override and the cleared settings instance have to come before the load, since the language
// is settled while the level starts. Both lookup helpers go through each root named Canvas until
// the path is found, because a level may have more than one. A last test checks the mapping from
// device language to index directly, without a scene.
GameObject* canvasChild(Harness& h, const std::string& path) {
    for (GameObject* r : h.world().roots())
        if (r->name == "Canvas")
            if (Transform* t = r->transform().find(path)) return &t->gameObject();
    return nullptr;
}

// Opens the pause and options popups, whose captions take the language when they start.
void openPopups(Harness& h) {
    // A popup that is not found is passed over here; the caption lookup then reports it with the
    // path.
    for (const char* popup : {"PopupPause", "Options/PopupOption"})
        if (GameObject* g = canvasChild(h, popup)) g->setActive(true);
    h.frame();
}

// A child without a Text does not end the search. When nothing matches, the failure is recorded
// but does not stop the test, and the empty string lets the remaining checks run.
std::string caption(Harness& h, const std::string& path) {
    for (GameObject* r : h.world().roots())
        if (r->name == "Canvas")
            if (Transform* t = r->transform().find(path))
                if (auto* text = t->gameObject().getComponent<Text>()) return text->text;
    ADD_FAILURE() << "no caption " << path;
    return {};
}

// One caption is taken from each popup, so both are shown to follow the stored index.
struct FirstStart {
    const char* locale;
    int index;
    const char* cont;  // the pause popup's continue caption
    const char* tilt;  // the options popup's tilt caption
};

class FirstStartLanguage : public ::testing::TestWithParam<FirstStart> {};

TEST_P(FirstStartLanguage, Level1OnAFreshStoreShowsTheDeviceLanguage) {
    const FirstStart& c = GetParam();
    // The static instance would otherwise carry over from an earlier test's world into this one.
    SettingGame::instance = nullptr;
    Harness h;
    Device::setLocaleOverride(c.locale);
    // With a language already stored, the device would not be asked and the case would prove
    // nothing.
    ASSERT_FALSE(h.store().hasKey(MyConstan::Key_Language));
    ASSERT_TRUE(h.load("Level1"));
    h.frames(3);
    openPopups(h);
    EXPECT_EQ(h.store().getInt(MyConstan::Key_Language), c.index);
    EXPECT_EQ(caption(h, "PopupPause/Panel/BtContinue/Label"), c.cont);
    EXPECT_EQ(caption(h, "Options/PopupOption/Panel/BtSensorLabel"), c.tilt);
    // The override is static too; dropping it keeps this locale out of later tests.
    Device::setLocaleOverride(std::nullopt);
}

// Swedish has no captions of its own and falls back to English, index 3. The case names keep only
// the first two letters, because GoogleTest allows no hyphen in them and needs them to be
// distinct.
INSTANTIATE_TEST_SUITE_P(Devices, FirstStartLanguage,
                         ::testing::Values(FirstStart{"en-US", 3, "Continue", "Tilt"},
                                           FirstStart{"de-DE", 5, "Weiterspielen", "Neigen"},
                                           FirstStart{"sv-SE", 3, "Continue", "Tilt"},
                                           FirstStart{"ja-JP", 9, "つづける", "かたむけ"}),
                         [](const auto& info) { return std::string(info.param.locale).substr(0, 2); });

TEST(FirstStartLanguage, AStoredChoiceOutlivesTheDeviceLanguage) {
    SettingGame::instance = nullptr;
    Harness h;
    Device::setLocaleOverride("de-DE");
    // Index 14 differs from the 5 that a German device would get, so the check can tell a kept
    // choice from a fresh default.
    h.store().setInt(MyConstan::Key_Language, 14);
    ASSERT_TRUE(h.load("Level1"));
    h.frames(3);
    openPopups(h);
    EXPECT_EQ(h.store().getInt(MyConstan::Key_Language), 14);
    EXPECT_EQ(caption(h, "PopupPause/Panel/BtContinue/Label"), "Продолжить");
    Device::setLocaleOverride(std::nullopt);
}

TEST(FirstStartLanguage, TheDefaultRuleMapsEveryDeviceLanguage) {
    // The three Chinese values share index 0. Hindi, Malay, Swedish and an unknown language all
    // fall back to 3, so indexes 6 and 11 never come out as a default.
    const std::pair<SystemLanguage, int> cases[] = {
        {SystemLanguage::Chinese, 0},     {SystemLanguage::ChineseSimplified, 0}, {SystemLanguage::ChineseTraditional, 0},
        {SystemLanguage::Danish, 1},      {SystemLanguage::Dutch, 2},             {SystemLanguage::English, 3},
        {SystemLanguage::French, 4},      {SystemLanguage::German, 5},            {SystemLanguage::Hindi, 3},
        {SystemLanguage::Indonesian, 7},  {SystemLanguage::Italian, 8},           {SystemLanguage::Japanese, 9},
        {SystemLanguage::Korean, 10},     {SystemLanguage::Malay, 3},             {SystemLanguage::Norwegian, 12},
        {SystemLanguage::Portuguese, 13}, {SystemLanguage::Russian, 14},          {SystemLanguage::Spanish, 15},
        {SystemLanguage::Thai, 16},       {SystemLanguage::Turkish, 17},          {SystemLanguage::Vietnamese, 18},
        {SystemLanguage::Swedish, 3},     {SystemLanguage::Unknown, 3},
    };
    for (auto [device, index] : cases)
        EXPECT_EQ(SettingGame::defaultLanguageIndex(device), index) << Device::languageName(device);
}

}  // namespace
}  // namespace gr::test
