/*
 * Runs the continue offer as a small state machine in offer_, driven by the level controller, two
 * buttons and the ad controller's verdict. Close() serves both to open an offer and to refuse it,
 * so its effect depends on the state it finds. Other components are reached by name, and a missing
 * one is skipped.
 */
#include "ads/MenuShowPopupVideoAd.hpp"

#include "ads/FieldAccess.hpp"
#include "ads/ShowAdsManager.hpp"
#include "core/MyConstan.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void MenuShowPopupVideoAd::fields(FieldVisitor& v) {
    v("btClose", btClose);
    v("btShowVideoAd", btShowVideoAd);
    v("popupShowVideoAd", popupShowVideoAd);
    v("grButton", grButton);
    v("popupGameOver", popupGameOver);
}

void MenuShowPopupVideoAd::start() {
    if (Button* b = btClose.get()) b->addListener([this] { Close(); });
    if (Button* b = btShowVideoAd.get()) b->addListener([this] { ShowVideo(); });
}

Component* MenuShowPopupVideoAd::player() const {
    GameObject* p = world().findWithTag(MyConstan::TagPlayer);
    return p ? p->getComponent("HealthScript") : nullptr;
}

static Component* levelController(World& w) {
    GameObject* s = w.find("Scripts");
    return s ? s->getComponent("GameManager") : nullptr;
}

void MenuShowPopupVideoAd::Close() {
    // The clock runs by default; the two cases below that open an offer set it back to 0.
    world().time.timeScale = 1;
    // A missing player or field counts as 0 lives, so the offer logic still runs. With lives left,
    // only the popup is hidden and offer_ keeps its state.
    if (FieldAccess::getInt(player(), "lifes").value_or(0) > 0) {
        if (GameObject* p = popupShowVideoAd.get()) p->setActive(false);
        return;
    }
    FieldAccess::setBool(levelController(world()), "endGame", true);
    if (GameObject* g = grButton.get()) g->setActive(false);
    switch (offer_) {
    case Offer::None:
        // Just opened on a loss: hold the level until the player answers.
        offer_ = Offer::Open;
        world().time.timeScale = 0;
        return;
    case Offer::Open:
    case Offer::Watching:
        offer_ = Offer::Declined;
        // The game-over panel comes in two delayed steps, 1.5 then 0.5, so 2 seconds in all.
        invoke("ShowPopupGameOver", 1.5f, [this] { ShowPopupGameOver(); });
        return;
    case Offer::Continued:
        // A loss after a continue: a new offer.
        offer_ = Offer::Open;
        world().time.timeScale = 0;
        return;
    case Offer::Declined:
        return;  // this loss has had its offer
    }
}

void MenuShowPopupVideoAd::ShowPopupGameOver() { invoke("ShowGameOver", 0.5f, [this] { ShowGameOver(); }); }

void MenuShowPopupVideoAd::ShowGameOver() {
    if (GameObject* p = popupShowVideoAd.get()) p->setActive(false);
    GameObject* over = popupGameOver.get();
    // The scene may leave popupGameOver unset; the level controller's panel then takes its place.
    if (!over) over = FieldAccess::getObject(levelController(world()), "popUpGameOver");  // the level's own
    if (over) over->setActive(true);
    if (Component* gm = levelController(world())) Methods::call(gm, "ShowMyAdsLose");
}

void MenuShowPopupVideoAd::HidePopupVideo() {
    if (GameObject* p = popupShowVideoAd.get()) p->setActive(false);
}

void MenuShowPopupVideoAd::ShowVideo() {
    if (offer_ != Offer::Open) return;  // one video per offer
    ShowAdsManager* ads = ShowAdsManager::instance.get();
    if (ads && ads->CheckVideoGetLife()) {
        // Must be set before the call: the ad controller can report failure before it returns, and
        // VideoFailed() ignores any state but Watching.
        offer_ = Offer::Watching;
        ads->ShowVideoAdGetLifeFor(this);
        return;
    }
    // From Open this declines the offer, so the game-over steps are already scheduled when the
    // connection popup appears.
    Close();
    if (ads) ads->ShowPopupCheckInternet();
}

void MenuShowPopupVideoAd::LifeEarned() {
    if (offer_ != Offer::Watching) {
        Log::info("continue offer: a life video ended after the offer was answered; no life given");
        return;
    }
    // Continued lets the next loss open a fresh offer, where Declined would refuse one.
    offer_ = Offer::Continued;
    cancelInvoke();
    if (Component* gm = levelController(world())) Methods::call(gm, "AddLife");
    HidePopupVideo();
    if (GameObject* g = grButton.get()) g->setActive(true);
    world().time.timeScale = 1;
}

void MenuShowPopupVideoAd::VideoFailed() {
    // From Watching with no lives left, Close() turns the failure into a declined offer.
    if (offer_ != Offer::Watching) return;
    Close();
}

GR_REGISTER_COMPONENT(MenuShowPopupVideoAd);
GR_METHOD(MenuShowPopupVideoAd, Close);
GR_METHOD(MenuShowPopupVideoAd, ShowVideo);
GR_METHOD(MenuShowPopupVideoAd, HidePopupVideo);
GR_METHOD(MenuShowPopupVideoAd, ShowGameOver);
GR_METHOD(MenuShowPopupVideoAd, ShowPopupGameOver);

}  // namespace gr
