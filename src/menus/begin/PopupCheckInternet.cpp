/*
 * Keeps one popup text in the current language: it subscribes to language changes in start(), then
 * applies the stored language index, and unsubscribes when destroyed.
 */
#include "menus/begin/PopupCheckInternet.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void PopupCheckInternet::fields(FieldVisitor& v) { v("text", text); }

void PopupCheckInternet::start() {
    languageManager = &LocalizationManager::instance();
    languageManager->subscribe(this, [this](LocalizationManager& m) { OnChangeLanguage(m); });
    applyLanguageIndex(world().store.getInt(MyConstan::Key_Language));
}

void PopupCheckInternet::onDestroy() {
    // The subscribed callback captures this, so it must not outlive the component.
    if (languageManager) languageManager->unsubscribe(this);
}

void PopupCheckInternet::OnChangeLanguage(LocalizationManager& m) {
    // An empty translation leaves the text already shown.
    std::string s = m.getText("textPopupCheckInternet");
    if (!s.empty() && text) text->setText(s);
}

GR_REGISTER_COMPONENT(PopupCheckInternet);

}  // namespace gr
