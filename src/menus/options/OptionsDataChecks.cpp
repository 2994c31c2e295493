// --check-data rules for the language picker, the options scene and the tutorial:
// the names and wiring that the picker's language choice looks up.
#include <string>

#include "menus/options/DynamicScrollView.hpp"
#include "menus/options/MenuOptionScript.hpp"
#include "menus/options/OptionsNames.hpp"
#include "menus/options/ScrollItem.hpp"
#include "menus/options/TutorialMenu.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/GridLayoutGroup.hpp"

namespace gr {

namespace {

// Tests every DynamicScrollView found in the world on its own, and reports each problem without
// stopping, so one run can list several faults of the same picker.
void checkPickers(World& w, const std::string& file, Diagnostics& d) {
    const std::size_t n = languageList().size();
    for (DynamicScrollView* p : w.findObjectsOfType<DynamicScrollView>(true)) {
        const std::string path = p->gameObject()->path();
        if (p->gameObject()->name != OptionsNames::LanguagePicker)
            d.error(file, path, "DynamicScrollView", std::string("the picker must be named \"") +
                                                         OptionsNames::LanguagePicker + "\" to be found");
        // Both lists are held to the size of languageList(): with 3 languages, 3 names and 3 flags
        // pass, while 3 names and 2 flags are reported.
        if (p->arrayNameLanguage.size() != n || p->iconFlags.size() != n)
            d.error(file, path, "DynamicScrollView", "arrayNameLanguage and iconFlags need one entry per language");
        // The button is looked at only once the entry is known to carry a ScrollItem, so the
        // second getComponent result can be dereferenced. Without that button ScrollItem::onEnable
        // adds no listener and a tap would choose nothing.
        if (!p->item || !p->item->getComponent<ScrollItem>())
            d.error(file, path, "DynamicScrollView.item", "must be an entry carrying a ScrollItem");
        else if (p->item->getComponent<ScrollItem>()->buttonSetLanguage.get() == nullptr)
            d.error(file, path, "DynamicScrollView.item", "the entry's ScrollItem needs its buttonSetLanguage");
        if (!p->gridLayout) d.error(file, path, "DynamicScrollView.gridLayout", "must be set");
        // Runs only when both references are set; a null one has already been reported above.
        if (p->gridLayout && p->item && p->item->transform().isChildOf(&p->gridLayout->gameObject()->transform()))
            d.error(file, path, "DynamicScrollView.item", "must not sit in the grid: the grid is emptied first");
    }
}

// Pickers are checked in whatever scene is passed in; the options and tutorial scenes then get
// their own wiring checks, and other scenes need nothing more.
void checkScenes(World& w, const std::string& scene, const std::string& file, Diagnostics& d) {
    checkPickers(w, file, d);
    if (scene == OptionsNames::SceneOption) {
        auto* m = w.findObjectOfType<MenuOptionScript>(true);
        if (!m) {
            d.error(file, "", "MenuOptionScript", "the options scene has no MenuOptionScript");
            // The button table below reads through m, so the check has to end here.
            return;
        }
        // Pairs each button with its field name so that the error can say which one is wrong, for
        // example "MenuOptionScript.btBack".
        const std::pair<const char*, GameObject*> buttons[] = {
            {"btTouch", m->btTouch.get()},     {"btGamepad", m->btGamepad.get()}, {"btSensor", m->btSensor.get()},
            {"btMusicBg", m->btMusicBg.get()}, {"btSoundFx", m->btSoundFx.get()}, {"btBack", m->btBack.get()}};
        for (auto& [name, b] : buttons)
            if (!b || !b->getComponent<Collider2D>())
                d.error(file, m->gameObject()->path(), std::string("MenuOptionScript.") + name,
                        "must be a sprite object with a 2D collider");
    } else if (scene == OptionsNames::SceneTutorial) {
        // Follows the same path as ScrollItem::CLickSetLanguage, which expects the TutorialMenu on
        // this very object; placed elsewhere, the flag on the language button would not change
        // after a choice.
        GameObject* holder = w.find(OptionsNames::TutorialHolder);
        auto* t = holder ? holder->getComponent<TutorialMenu>() : nullptr;
        if (!t)
            d.error(file, OptionsNames::TutorialHolder, "TutorialMenu", "the tutorial needs its TutorialMenu here");
        else if (!t->btSetLanguage || t->images.empty())
            d.error(file, OptionsNames::TutorialHolder, "TutorialMenu", "btSetLanguage and images must be set");
    }
}

// Initialising this constant is what adds checkScenes to the data checks. The value itself is not
// read, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
    DataChecks::add(checkScenes);
    return true;
}();

}  // namespace

}  // namespace gr
