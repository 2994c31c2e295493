/*
 * On start the label takes nameGame and the button gets a listener that runs ClickBt, which opens
 * linkGame. A missing label or button is skipped without holding up the other.
 */
#include "ads/promo/BannerItems.hpp"

#include "platform/Device.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void BannerItems::fields(FieldVisitor& v) {
    v("linkGame", linkGame);
    v("nameGame", nameGame);
    v("bt", bt);
    v("textNameGame", textNameGame);
}

void BannerItems::start() {
    if (Text* t = textNameGame.get()) t->setText(nameGame);
    if (Button* b = bt.get()) b->addListener([this] { ClickBt(); });
}

void BannerItems::ClickBt() { Device::openURL(linkGame); }

GR_REGISTER_COMPONENT(BannerItems);
GR_METHOD(BannerItems, ClickBt);

}  // namespace gr
