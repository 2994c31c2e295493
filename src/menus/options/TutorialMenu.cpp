/*
 * Runs the tutorial screen: paging through images, opening and closing the language picker, and
 * translating the captions. start wires the buttons, subscribes to the localization manager and
 * then applies the stored language, which brings the captions up to date through refresh. Next and
 * Prev move indexNow and leave the display to ShowImage. The subscription holds a pointer to this
 * component and is given back in onDestroy.
 */
#include "menus/options/TutorialMenu.hpp"

#include <utility>

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/DynamicScrollView.hpp"
#include "menus/options/MyLanguageManager.hpp"
#include "menus/options/OptionsNames.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

namespace {

// Caption field -> translation key (the same names).
#define GR_TUTORIAL_CAPTIONS(X)                                                                                   \
    X(textPlayHome) X(textSocialHome) X(textGameCenterHome) X(textChooseLevel) X(textUnlockAll) X(textTouchControl) \
    X(textJoystickControl) X(textSensorControl) X(textNumberLife) X(textScoreGamePlay) X(textChooseControlButton)   \
    X(textFishAbleEat) X(textMermaid) X(textOptionGamePause) X(textOptionScene)

}  // namespace

void TutorialMenu::fields(FieldVisitor& v) {
    v("indexNow", indexNow);
    v("scrollViewLanguage", scrollViewLanguage);
    v("images", images);
    v("nextBtn", nextBtn);
    v("prevBtn", prevBtn);
    v("backBtn", backBtn);
    v("btSetLanguage", btSetLanguage);
    v("btClose", btClose);
// The macro turns each caption field into an entry under its own name, so renaming a field also
// changes the key expected in scene data.
#define GR_FIELD(name) v(#name, name);
    GR_TUTORIAL_CAPTIONS(GR_FIELD)
#undef GR_FIELD
    v("textOptionHome", textOptionHome);
    v("textMoreHome", textMoreHome);
    v("textRateHome", textRateHome);
    v("textPauseButton", textPauseButton);
    v("languageManager", languageManager);
}

void TutorialMenu::start() {
    if (nextBtn) nextBtn->addListener([this] { ClickNext(); });
    if (prevBtn) prevBtn->addListener([this] { ClickPrev(); });
    if (backBtn) backBtn->addListener([this] { ClickBack(); });
    if (btSetLanguage)
        btSetLanguage->addListener([this] {
            if (scrollViewLanguage) scrollViewLanguage->setActive(true);
        });
    if (btClose)
        btClose->addListener([this] {
            if (scrollViewLanguage) scrollViewLanguage->setActive(false);
        });

    // The button starts with the flag of the stored language; later choices repaint it from
    // ScrollItem::CLickSetLanguage.
    if (DynamicScrollView* picker = DynamicScrollView::find(world()); picker && btSetLanguage)
        if (auto* img = btSetLanguage->gameObject()->getComponent<Image>())
            img->setSprite(picker->flagOf(world().store.getInt(MyConstan::Key_Language)));
    if (scrollViewLanguage) scrollViewLanguage->setActive(false);
    // Only the counter is reset here. The pages stay as the scene has them until the first tap on
    // Next or Prev calls ShowImage.
    indexNow = 0;
    languageManager = MyLanguageManager::instance;

    LocalizationManager& m = LocalizationManager::instance();
    // Has to come before SetLanguage below, since applying the language reaches refresh through
    // this subscription.
    subscription_ = m.subscribe(this, [this](LocalizationManager& lm) { refresh(lm); });
    SetLanguage(world().store.getInt(MyConstan::Key_Language));
}

void TutorialMenu::onDestroy() {
    // The callback captures this, so it must not outlive the component. A subscription_ of 0 means
    // start never subscribed.
    if (subscription_) LocalizationManager::instance().unsubscribe(subscription_);
}

void TutorialMenu::SetLanguage(int index) { applyLanguageIndex(index); }

void TutorialMenu::refresh(LocalizationManager& m) {
// The field name doubles as the translation key: textPlayHome shows getText("textPlayHome").
// Captions left unset in the scene are skipped.
#define GR_CAPTION(name) \
    if (name) name->setText(m.getText(#name));
    GR_TUTORIAL_CAPTIONS(GR_CAPTION)
#undef GR_CAPTION
}

void TutorialMenu::ClickNext() {
    // Stops at the last page instead of wrapping: with 3 pages indexNow goes 0, 1, 2 and stays at
    // 2. The cast keeps the limit signed, so an empty list gives -1 and not a huge unsigned
    // number.
    if (indexNow < static_cast<int>(images.size()) - 1) ++indexNow;
    ShowImage();
}

void TutorialMenu::ClickPrev() {
    if (indexNow > 0) --indexNow;
    ShowImage();
}

void TutorialMenu::ClickBack() { world().loadScene(OptionsNames::SceneBegin); }

// Hides all pages before showing one, so the result does not depend on which page was visible
// before. indexNow is public and also filled from scene data, so its range is tested here too;
// outside it, no page is shown.
void TutorialMenu::ShowImage() {
    for (auto& page : images)
        if (page) page->setActive(false);
    if (indexNow >= 0 && indexNow < static_cast<int>(images.size()) && images[indexNow])
        images[indexNow]->setActive(true);
}

GR_REGISTER_COMPONENT(TutorialMenu);
GR_METHOD(TutorialMenu, ClickNext);
GR_METHOD(TutorialMenu, ClickPrev);
GR_METHOD(TutorialMenu, ClickBack);
GR_METHOD(TutorialMenu, SetLanguage);

}  // namespace gr
