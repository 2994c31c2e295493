/*
 * Carries out a language choice when an entry of the picker is tapped. onEnable ties the entry's
 * button to CLickSetLanguage, which stores the index, applies it, repaints the language button of
 * the current scene and hides the picker. The index is the one value that links the stored
 * setting, the applied language and the flag, so it has to match the entry's place in the language
 * list.
 */
#include "menus/options/ScrollItem.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/DynamicScrollView.hpp"
#include "menus/options/OptionsNames.hpp"
#include "menus/options/TutorialMenu.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void ScrollItem::fields(FieldVisitor& v) {
    v("indexText", indexText);
    v("buttonSetLanguage", buttonSetLanguage);
    v("index", index);
    v("iconFlag", iconFlag);
    v("language", language);
    v("dynamicScrollView", dynamicScrollView);
}

// wired_ is set only after a listener has been added, so an entry enabled while its button is
// still unset gets wired at a later enable.
void ScrollItem::onEnable() {
    // Wired once: a second listener would only repeat the same choice.
    if (wired_ || !buttonSetLanguage) return;
    buttonSetLanguage->addListener([this] { CLickSetLanguage(); });
    wired_ = true;
}

void ScrollItem::CLickSetLanguage() {
    World& w = world();
    // Stored as well as applied, because menus such as TutorialMenu read this key again in start.
    w.store.setInt(MyConstan::Key_Language, index);
    applyLanguageIndex(index);

    DynamicScrollView* picker = DynamicScrollView::find(w);
    const std::string& scene = w.activeSceneName();
    Button* flagButton = nullptr;
    // The language button is reached differently in each scene: through TutorialMenu in the
    // tutorial, by object name in the begin scene. Elsewhere flagButton stays null and the choice
    // only closes the picker.
    if (scene == OptionsNames::SceneTutorial) {
        if (GameObject* holder = w.find(OptionsNames::TutorialHolder))
            if (auto* tm = holder->getComponent<TutorialMenu>()) flagButton = tm->btSetLanguage.get();
    } else if (scene == OptionsNames::SceneBegin) {
        if (GameObject* b = w.find(OptionsNames::BeginFlagButton)) flagButton = b->getComponent<Button>();
    }
    if (flagButton && picker)
        if (auto* img = flagButton->gameObject()->getComponent<Image>()) img->setSprite(picker->flagOf(index));
    if (picker) picker->gameObject()->setActive(false);
}

GR_REGISTER_COMPONENT(ScrollItem);
GR_METHOD(ScrollItem, CLickSetLanguage);

}  // namespace gr
