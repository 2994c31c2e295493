#pragma once
// A fish swimming in the tank. Once per visit (or once after it was bought) it
// drops one coin, timeAddCoin whole seconds after it starts.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class FishInTank : public Component {
    GR_COMPONENT(FishInTank)
public:
    int coin = 0;
    int price = 0;
    int timeAddCoin = 0;
    std::string key;
    int time = 0;
    bool addedCoin = false;
    std::string name;

    void fields(FieldVisitor& v) override;
    void start() override;

    Routine AddCoinRoutine();
    void AddCoin();

    // price × 0.01 in single precision, truncated.
    static int coinOf(int price) { return int(float(price) * 0.01f); }
};

}  // namespace gr
