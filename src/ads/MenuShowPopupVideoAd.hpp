#pragma once
// The continue offer of an ocean level, on the scene object "Menu": when the
// last life is lost the level controller opens it and calls Close(). The level
// then holds (game clock stopped) until the player answers: a rewarded video
// watched to its end gives one life and play goes on; declining, or a video
// that fails or is closed early, leads to the game-over panel. One loss, one offer.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class MenuShowPopupVideoAd : public Component {
    GR_COMPONENT(MenuShowPopupVideoAd)
public:
    Ref<Button> btClose;
    Ref<Button> btShowVideoAd;
    Ref<GameObject> popupShowVideoAd;
    Ref<GameObject> grButton;
    Ref<GameObject> popupGameOver;

    enum class Offer { None, Open, Watching, Declined, Continued };

    void fields(FieldVisitor& v) override;
    void start() override;

    void Close();
    void ShowPopupGameOver();
    void ShowGameOver();
    void HidePopupVideo();
    void ShowVideo();

    // The life video's outcome, from the ad controller. A second outcome for the same
    // offer, or one that comes after the offer was answered, changes nothing.
    void LifeEarned();
    void VideoFailed();

    Offer offer() const { return offer_; }

private:
    Component* player() const;
    Offer offer_ = Offer::None;
};

}  // namespace gr
