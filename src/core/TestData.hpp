#pragma once
// Operations of the developer data screen.
#include "platform/GameObject.hpp"

namespace gr {

class TestData : public Component {
    GR_COMPONENT(TestData)
public:
    void UnlockAllLevel();
    void ResetAll();
    void AddCoin();
};

}  // namespace gr
