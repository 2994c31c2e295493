/*
 * Compares the stored level with 3 once, at start; ShowBannerMyAds can also be called by name,
 * without that check.
 */
#include "ads/promo/MyAds.hpp"

#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void MyAds::fields(FieldVisitor& v) {
    v("myads", myads);
    v("myadsAndroid", myadsAndroid);
}

void MyAds::start() {
    if (world().store.getInt(MyConstan::KeyLevel) > 3) ShowBannerMyAds();
}

void MyAds::ShowBannerMyAds() {
    // An empty list would give the draw below the bounds 0 and -1.
    if (myadsAndroid.empty()) return;
    int i = world().random.range(0, int(myadsAndroid.size()) - 1);
    if (GameObject* ad = myadsAndroid[i].get()) ad->setActive(true);
}

GR_REGISTER_COMPONENT(MyAds);
GR_METHOD(MyAds, ShowBannerMyAds);

}  // namespace gr
