/*
 * Shows one gift and lets the player claim it. OnChangeLanguage is the central refresh: it
 * compares the stored level or the days played with what the gift needs and picks the locked,
 * claimable or claimed look. start subscribes it to language changes and makes sure it runs once.
 * ClickButton tests the condition again, stores the unlock and plays the claim effect. The unlock
 * key in the store is the only record of a claim, and a later refresh reads it back as claimed.
 */
#include "menus/shop/ItemGiftPopup.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/DateTime.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

namespace {

// Switches the whole object that holds the component, and accepts null so that optional images
// need no test at the call.
void show(Component* c, bool on) {
    if (c) c->gameObject()->setActive(on);
}

}  // namespace

void ItemGiftPopup::fields(FieldVisitor& v) {
    v("imageLock", imageLock);
    v("imageTouch", imageTouch);
    v("imageEffect", imageEffect);
    v("text", text);
    v("button", button);
    v("textButton", textButton);
    v("imageFull", imageFull);
    v("index", index);
    v("typeGift", type);  // "type" names the component in scene data
    v("coin", coin);
}

int ItemGiftPopup::fishThreshold(int i) {
    // Entry i - 1 belongs to gift i: gift 1 needs level 5 and gift 4 needs level 25.
    static constexpr int thresholds[] = {5, 10, 15, 25, 30};
    return i >= 1 && i <= 5 ? thresholds[i - 1] : 0;
}

std::string ItemGiftPopup::unlockKey(TypeGift t, int i) {
    // TypeGift::Coin matches neither line and so gets an empty key, which makes both the refresh
    // and the click return early.
    if (t == TypeGift::Fish && i >= 1 && i <= 5) return MyConstan::keyFish(i);
    if (t == TypeGift::Screen && i >= 1 && i <= 6) return MyConstan::keyScene(i);
    return {};
}

int ItemGiftPopup::daysPlayed(World& world) {
    auto first = DateTime::parse(world.store.getString(MyConstan::keyDayLastPlay));
    // With no readable date the count is 0, so background gift 1 shows "1/2" and cannot be
    // claimed.
    if (!first) return 0;
    return int(DateTime::daysBetween(*first, DateTime::now()));
}

void ItemGiftPopup::start() {
    languageManager = &LocalizationManager::instance();
    // Subscribed before the language is applied, because that call reaches OnChangeLanguage
    // through this subscription.
    subscription_ = languageManager->subscribe(this, [this](LocalizationManager&) { OnChangeLanguage(); });
    if (button) button->addListener([this] { ClickButton(); });
    // Applying the language calls the refresh; an index outside the list changes nothing, so refresh anyway.
    if (!applyLanguageIndex(world().store.getInt(MyConstan::Key_Language))) OnChangeLanguage();
}

void ItemGiftPopup::onDestroy() {
    // languageManager is null if start never ran; otherwise the callback, which captures this, has
    // to be removed before the component goes.
    if (languageManager && subscription_) languageManager->unsubscribe(subscription_);
}

void ItemGiftPopup::OnChangeLanguage() {
    Store& s = world().store;
    LocalizationManager& lm = LocalizationManager::instance();
    const std::string key = unlockKey(type, index);
    if (key.empty()) return;
    // Falls back to the English word when the translation is empty, so that the button is not left
    // blank.
    const std::string claim = lm.getText("uiClaim").empty() ? std::string("Claim") : lm.getText("uiClaim");
    if (type == TypeGift::Fish) {
        // Cannot be 0 here: a non-empty fish key means an index from 1 to 5, so the division below
        // is defined.
        const int T = fishThreshold(index);
        if (text) text->setText(lm.getText("GiftFish" + std::to_string(index)));
        if (s.getInt(key) == 1) return showClaimed();
        const int L = s.getInt(MyConstan::KeyLevel);
        if (imageFull) imageFull->setFillAmount(float(L) / float(T));
        // Gift 2 needs level 10: at level 4 the button reads "4/10" and the bar is filled to 0.4;
        // from level 10 on it offers the claim.
        if (L < T) {
            if (textButton) textButton->setText(std::to_string(L) + "/" + std::to_string(T));
            setClaimable(false);
        } else {
            if (textButton) textButton->setText(claim);
            setClaimable(true);
        }
        return;
    }
    // Only background gifts get this far, since fish gifts returned above and other types have no
    // key.
    const int D = daysPlayed(world());
    s.setInt(MyConstan::keyNumberDayGift, D);
    if (text) text->setText(lm.getText("GiftScreen" + std::to_string(index)));
    if (s.getInt(key) == 1) return showClaimed();
    if (D >= index) {
        if (textButton) textButton->setText(claim);
        setClaimable(true);
        s.setInt(MyConstan::keyNumberDayGift, D);
    } else {
        // Both numbers are raised by one, so the day of the first start counts as day 1. For gift
        // 3 after one whole day, D is 1: the text is "2/4" and the bar 0.5. The claim opens at D =
        // 3, where the text would have reached "4/4".
        if (textButton) textButton->setText(std::to_string(D + 1) + "/" + std::to_string(index + 1));
        if (imageFull) imageFull->setFillAmount(float(D + 1) / float(index + 1));
        setClaimable(false);
    }
}

// The lasting look of a claimed gift: no button, no lock, and the item's own image in full colour.
// The burst of claimEffect is left out, as this runs on each refresh.
void ItemGiftPopup::showClaimed() {
    show(button.get(), false);
    show(imageLock.get(), false);
    if (auto* img = getComponent<Image>()) img->color = Color{1, 1, 1, 1};
}

void ItemGiftPopup::setClaimable(bool on) {
    if (button) {
        button->setEnabled(on);
        if (auto* img = button->getComponent<Image>()) img->color = on ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
    }
    show(imageTouch.get(), on);
}

void ItemGiftPopup::ClickButton() {
    Store& s = world().store;
    const std::string key = unlockKey(type, index);
    if (key.empty()) return;
    // The condition is read afresh from the store, because ClickButton is also registered as a
    // method and may be called without the button's enabled state being asked.
    if (type == TypeGift::Fish && s.getInt(MyConstan::KeyLevel) < fishThreshold(index)) return;
    // A background gift is claimable only once its day has come; the button says so.
    if (type == TypeGift::Screen && daysPlayed(world()) < index) return;
    s.setInt(key, 1);
    claimEffect();
}

void ItemGiftPopup::claimEffect() {
    show(imageEffect.get(), true);
    show(button.get(), false);
    show(imageLock.get(), false);
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeEatItem1UpSound();
}

GR_REGISTER_COMPONENT(ItemGiftPopup);
GR_METHOD(ItemGiftPopup, ClickButton);

}  // namespace gr
