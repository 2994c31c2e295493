#pragma once
// A popup panel: Open() shows it with a short scale-up and fade-in, Close()
// shrinks and fades it out and then destroys its object. Both run on the
// clock's unscaled time, so they work while the game is paused. Input to the
// popup is off while it closes.
#include "platform/Component.hpp"

namespace gr {

class CanvasGroup;

class Popup : public Component {
    GR_COMPONENT(Popup)
public:
    float animationTime = 0.25f;  // seconds, each way
    float startScale = 0.6f;      // scale it opens from and closes to
    bool fade = true;
    bool openOnStart = false;     // a popup placed in a scene opens itself

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void Open();
    void Close();
    bool isOpening() const { return phase_ == Phase::Opening; }
    bool isClosing() const { return phase_ == Phase::Closing; }
    bool isOpen() const { return phase_ == Phase::Open || phase_ == Phase::Opening; }

private:
    enum class Phase { Idle, Opening, Open, Closing };
    void apply(float t);  // 0 closed, 1 open
    CanvasGroup* group();
    Phase phase_ = Phase::Idle;
    float t_ = 0;
};

}  // namespace gr
