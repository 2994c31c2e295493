/*
 * Steps through the enabled languages of the localization package, which itself holds the current
 * language and the texts. start copies the language list and finds the current position in it;
 * SetLanguage and ClickSetLanguage then move the index along with the package.
 */
#include "menus/options/MyLanguageManager.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"
#include "platform/i18n/TermLocalization.hpp"

namespace gr {

Ref<MyLanguageManager> MyLanguageManager::instance;

void MyLanguageManager::fields(FieldVisitor& v) {
    v("listLanguage", listLanguage);
    v("indexLanguage", indexLanguage);
}

void MyLanguageManager::awake() {
    keepFirstInstance(instance, *this);
}

void MyLanguageManager::start() {
    TermLocalization& t = TermLocalization::of(world());
    Log::error("device language: " + t.deviceLanguage());
    listLanguage = t.enabledLanguages();
    auto it = std::find(listLanguage.begin(), listLanguage.end(), t.currentLanguage());
    // With -1, ClickSetLanguage goes forward to entry 0 and back to the last entry.
    indexLanguage = it == listLanguage.end() ? -1 : static_cast<int>(it - listLanguage.begin());
    terms = t.terms();
}

std::string MyLanguageManager::GetLanguage() { return TermLocalization::of(world()).currentLanguage(); }

void MyLanguageManager::SetLanguage(const std::string& name) {
    TermLocalization& t = TermLocalization::of(world());
    // A refused name leaves the index unchanged, and so does an accepted one that is not in the
    // list.
    if (!t.setCurrentLanguage(name)) return;
    auto it = std::find(listLanguage.begin(), listLanguage.end(), name);
    if (it != listLanguage.end()) indexLanguage = static_cast<int>(it - listLanguage.begin());
}

void MyLanguageManager::ClickSetLanguage(int isNext) {
    int n = static_cast<int>(listLanguage.size());
    // With an empty list, either step would give an index that has no entry.
    if (n == 0) return;
    // With 3 languages, forward from 2 gives 0 and back from 0 gives 2.
    if (isNext != 0)
        indexLanguage = indexLanguage + 1 >= n ? 0 : indexLanguage + 1;
    else
        indexLanguage = indexLanguage <= 0 ? n - 1 : indexLanguage - 1;
    TermLocalization::of(world()).setCurrentLanguage(listLanguage[indexLanguage]);
}

std::string MyLanguageManager::GetValue(const std::string& term) {
    return TermLocalization::of(world()).translation(term);
}

GR_REGISTER_COMPONENT(MyLanguageManager);
GR_METHOD(MyLanguageManager, ClickSetLanguage);

}  // namespace gr
