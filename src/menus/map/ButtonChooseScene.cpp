/*
 * Lets the player pick a map background and keeps one marker lit among buttons that hold no
 * references to each other. A click stores the index in BackgroundManager and posts the button's
 * GameObject; each listening button compares it with its own and lights or clears its marker.
 */
#include "menus/map/ButtonChooseScene.hpp"

#include "core/EventID.hpp"
#include "menus/BackgroundManager.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void ButtonChooseScene::fields(FieldVisitor& v) {
    v("bt", bt);
    v("imageLock", imageLock);
    v("priceText", priceText);
    v("selectImage", selectImage);
    v("imageVideo", imageVideo);
    v("index", index);
    v("isUnlock", isUnlock);
}

void ButtonChooseScene::start() {
    if (bt) bt->addListener([this] { Click(); });
    // Every background can be chosen; the stored flags only record gifts.
    isUnlock = true;
    if (imageLock) imageLock->gameObject()->setActive(false);
    if (priceText) priceText->gameObject()->setActive(false);
    if (imageVideo) imageVideo->setActive(false);
    if (selectImage) selectImage->setActive(index == 0);
    world().events.registerListener(EventID::OnClickButtonBg, this, [this](const std::any& payload) {
        // The pointer form of any_cast gives null for another payload type instead of throwing,
        // and the marker then goes out.
        const auto* clicked = std::any_cast<GameObject*>(&payload);
        if (selectImage) selectImage->setActive(clicked && *clicked == gameObject());
    });
}

// The listener captures this, so it has to go with the component.
void ButtonChooseScene::onDestroy() { world().events.removeListener(EventID::OnClickButtonBg, this); }

void ButtonChooseScene::Click() {
    if (selectImage) selectImage->setActive(true);
    // Set before the event is posted, so listeners already find the new index.
    if (BackgroundManager::instance) BackgroundManager::instance->indexBgNow = index;
    world().events.post(EventID::OnClickButtonBg, gameObject());
}

GR_REGISTER_COMPONENT(ButtonChooseScene);
GR_METHOD(ButtonChooseScene, Click);

}  // namespace gr
