/*
 * Moves the strip by one step per frame and turns it round at either end; `up` means moving back
 * towards 0.
 */
#include "ads/promo/BannerMyGames.hpp"

#include "platform/Registry.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace gr {

void BannerMyGames::fields(FieldVisitor& v) {
    v("scrollbar", scrollbar);
    v("up", up);
    v("banner", banner);
    v("value", value);
}

void BannerMyGames::start() {
    time = DateTime::now();
    if (GameObject* b = banner.get()) b->setActive(false);
    // True through August 2018. Later the strip starts at 1, so the first update turns it back.
    bool early = time.year < 2018 || (time.year == 2018 && time.month <= 8);
    if (!early) value = 1;
    apply();
}

void BannerMyGames::update() {
    value += up ? -step : step;
    if (value >= 1) up = true;
    if (value <= 0) up = false;
    apply();
}

void BannerMyGames::apply() {
    if (ScrollRect* s = scrollbar.get()) s->setHorizontalNormalizedPosition(value);
}

GR_REGISTER_COMPONENT(BannerMyGames);

}  // namespace gr
