#pragma once
// The daily-gift popup's root; its template holds the gift items.
#include "platform/GameObject.hpp"

namespace gr {

class PopupGift : public Component {
    GR_COMPONENT(PopupGift)
};

}  // namespace gr
