#pragma once
// One gift of the daily-gift popup: a fish unlocked by the level reached, or a
// background unlocked by the days played. Unclaimable, claimable or claimed.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class LocalizationManager;
class Text;

enum class TypeGift : int { Fish = 0, Screen = 1, Coin = 2 };

class ItemGiftPopup : public Component {
    GR_COMPONENT(ItemGiftPopup)
public:
    Ref<Image> imageLock, imageTouch, imageEffect, imageFull;
    Ref<Text> text, textButton;
    Ref<Button> button;
    int index = 1;
    TypeGift type = TypeGift::Fish;
    int coin = 0;
    LocalizationManager* languageManager = nullptr;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;
    void OnChangeLanguage();
    void ClickButton();

    // The gift table. Fish gift i (1-5) needs "level" of fishThreshold(i) and unlocks
    // "keyFish" i+1; background gift i (1-6) needs i days played and unlocks "keyScene" i+1.
    static int fishThreshold(int index);  // 0 outside 1-5
    static std::string unlockKey(TypeGift type, int index);  // empty when no such gift
    // Whole days from the stored first start to now; 0 when it is missing or unreadable.
    static int daysPlayed(World& world);

private:
    void showClaimed();
    void setClaimable(bool on);
    void claimEffect();
    int subscription_ = 0;
};

}  // namespace gr
