/*
 * Shows the age popup on the first start and hides it on later ones, judged by whether
 * keyFirstTimePlay is in the store. OnValueChange() reveals the play button once an option other
 * than the first is picked, and ClickPlay() stores the picked index and closes the popup. The
 * texts of the options follow the current language through a subscription made in start().
 */
#include "menus/begin/PopupAskAge.hpp"

#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/i18n/LocalizationManager.hpp"

namespace gr {

void PopupAskAge::fields(FieldVisitor& v) {
    v("dropdown", dropdown);
    v("btPlay", btPlay);
    v("btPolicy", btPolicy);
    v("btTerms", btTerms);
    v("btAccept", btAccept);
    v("popupPolicy", popupPolicy);
    v("keyFirstTimePlay", keyFirstTimePlay);
    v("keyAgePlayer", keyAgePlayer);
    v("linkPolicy", linkPolicy);
    v("linkTerms", linkTerms);
    v("optionKeys", optionKeys);
}

// Stops at the shorter list: with 5 keys and 3 options only options 0 to 2 are written. An empty
// translation leaves that option's text as it was.
void PopupAskAge::localizeOptions(LocalizationManager& m) {
    if (!dropdown) return;
    for (std::size_t i = 0; i < optionKeys.size() && i < dropdown->options.size(); ++i) {
        std::string s = m.getText(optionKeys[i]);
        if (!s.empty()) dropdown->options[i] = s;
    }
    dropdown->refreshShownValue();
}


void PopupAskAge::start() {
    Store& store = world().store;
    // Only the key's presence counts, not its value; it is written on the first showing, before
    // any answer.
    if (store.hasKey(keyFirstTimePlay)) {
        gameObject()->setActive(false);
        if (popupPolicy) popupPolicy->setActive(false);
    } else {
        store.setInt(keyFirstTimePlay, 1);
    }
    if (!optionKeys.empty()) {
        LocalizationManager& m = LocalizationManager::instance();
        m.subscribe(this, [this](LocalizationManager& lm) { localizeOptions(lm); });
        localizeOptions(m);
    }
    if (btPlay) btPlay->addListener([this] { ClickPlay(); });
    if (btPolicy) btPolicy->addListener([this] { Device::openURL(linkPolicy); });
    if (btTerms)
        btTerms->addListener([this] {
            if (linkTerms.empty()) Log::info("no terms page to open");
            else Device::openURL(linkTerms);
        });
    if (btAccept) btAccept->addListener([this] {
        if (popupPolicy) popupPolicy->setActive(false);
    });
}

void PopupAskAge::OnValueChange() {
    // Offered once an age is picked; never taken back.
    if (dropdown && dropdown->value != 0 && btPlay) btPlay->gameObject()->setActive(true);
}

void PopupAskAge::ClickPlay() {
    // What is stored is the option's index, not an age: the third option gives 2.
    if (dropdown) world().store.setInt(keyAgePlayer, dropdown->value);
    gameObject()->setActive(false);
}

GR_REGISTER_COMPONENT(PopupAskAge);
GR_METHOD(PopupAskAge, OnValueChange);
GR_METHOD(PopupAskAge, ClickPlay);

}  // namespace gr
