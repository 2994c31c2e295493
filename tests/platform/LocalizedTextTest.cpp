// Captions follow the current language, at start and on every change.
#include <gtest/gtest.h>

#include "platform/i18n/LocalizationManager.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/ui/Text.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

TEST(LocalizedText, FollowsTheLanguageAndKeepsItsCaptionWithoutATranslation) {
    Harness h;
    LocalizationManager::instance().setCurrentLanguage("th-TH");
    GameObject* g = h.world().createObject("Caption");
    auto* text = g->addComponent<Text>();
    text->setText("Continue");
    g->addComponent<LocalizedText>()->key = "uiContinue";
    GameObject* other = h.world().createObject("Other");
    auto* keep = other->addComponent<Text>();
    keep->setText("As given");
    other->addComponent<LocalizedText>()->key = "noSuchKeyAnywhere";
    h.frame();
    EXPECT_NE(text->text, "Continue");  // Thai from the start
    EXPECT_EQ(keep->text, "As given");
    LocalizationManager::instance().setCurrentLanguage("en");
    EXPECT_EQ(text->text, "Continue");
    LocalizationManager::instance().setCurrentLanguage("vi");
    EXPECT_NE(text->text, "Continue");
    h.world().destroyImmediate(g);
    LocalizationManager::instance().setCurrentLanguage("en");  // a gone caption is not called
}

}  // namespace
}  // namespace gr::test
