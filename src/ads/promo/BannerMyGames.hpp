#pragma once
// A strip of house ads that scrolls back and forth on its own.
#include "platform/DateTime.hpp"
#include "platform/GameObject.hpp"

namespace gr {

class ScrollRect;

class BannerMyGames : public Component {
    GR_COMPONENT(BannerMyGames)
public:
    Ref<ScrollRect> scrollbar;
    bool up = false;
    DateTime time;
    Ref<GameObject> banner;
    float value = 0;  // the strip's position, 0 (left) to 1 (right)

    static constexpr float step = 0.0005f;  // per frame

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    void apply();
};

}  // namespace gr
