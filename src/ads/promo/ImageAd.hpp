#pragma once
// A tappable house-ad picture (type 0: opens its link and hides itself) or its
// close button (type 1: hides the picture it belongs to).
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class ImageAd : public Component {
    GR_COMPONENT(ImageAd)
public:
    std::string link;
    int type = 0;

    void fields(FieldVisitor& v) override;
    void update() override;
};

}  // namespace gr
