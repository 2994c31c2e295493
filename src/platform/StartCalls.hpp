#pragma once
// Scene wiring that runs once when its object starts: the same three lists as a
// button's onClick ("onStart", "onStartMethod", "onStartArgument"), for set-up a
// scene asks of its components ("attach the hint to the player").
#include "platform/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace gr {

class StartCalls : public Component {
    GR_COMPONENT(StartCalls)
public:
    UiEvent onStart;

    void fields(FieldVisitor& v) override { onStart.declare(v, "onStart", "onStartMethod", "onStartArgument"); }
    void start() override;
};

}  // namespace gr
