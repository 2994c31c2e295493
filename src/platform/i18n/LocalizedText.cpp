/*
 * Copies the translated text for a key into the Text on the same object, once at start and again
 * whenever the localization manager calls the subscribed callback.
 */
#include "platform/i18n/LocalizedText.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void LocalizedText::start() {
    LocalizationManager& m = LocalizationManager::instance();
    // The callback captures this, so the id is kept for onDestroy to unsubscribe.
    subscription_ = m.subscribe(this, [this](LocalizationManager& lm) { refresh(lm); });
    refresh(m);
}

void LocalizedText::onDestroy() {
    if (subscription_) LocalizationManager::instance().unsubscribe(subscription_);
}

void LocalizedText::refresh(LocalizationManager& m) {
    auto* t = getComponent<Text>();
    if (!t || key.empty()) return;
    std::string s = m.getText(key);
    if (!s.empty()) t->setText(s);
}

GR_REGISTER_COMPONENT(LocalizedText);

}  // namespace gr
