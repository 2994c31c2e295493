#pragma once
// Shows one house ad picked at random, once the player has passed level 3.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class MyAds : public Component {
    GR_COMPONENT(MyAds)
public:
    std::vector<Ref<GameObject>> myads;         // kept for the scene data
    std::vector<Ref<GameObject>> myadsAndroid;  // the ones shown

    void fields(FieldVisitor& v) override;
    void start() override;
    void ShowBannerMyAds();
};

}  // namespace gr
