#pragma once
// A coin lying in the tank. Tapped, it flies to the coin counter ("CoinTotal") and
// is credited when it gets there; a coin is paid once whatever the taps.
#include "platform/GameObject.hpp"

namespace gr {

class CoinInTank : public Component {
    GR_COMPONENT(CoinInTank)
public:
    int coin = 0;
    bool isClick = false;
    Ref<GameObject> target;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Fly();
    void Collect();
    bool credited() const { return credited_; }

    // The world point under the counter, in the coin's plane.
    Vec3 targetPoint() const;

private:
    void credit();
    bool credited_ = false;
};

}  // namespace gr
