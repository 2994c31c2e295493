#pragma once
// Start-scene writer of the values every start resets.
#include "platform/GameObject.hpp"

namespace gr {

class SetDefaultValueBegin : public Component {
    GR_COMPONENT(SetDefaultValueBegin)
public:
    bool isShowAllLevel = false;

    void fields(FieldVisitor& v) override { v("isShowAllLevel", isShowAllLevel); }
    void awake() override;
    void start() override;
};

}  // namespace gr
