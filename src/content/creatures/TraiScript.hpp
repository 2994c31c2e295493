#pragma once
// The clam drawn by its animator alone: shut for timeDelay, open (empty, white or
// black pearl, or shut) until its open timer reaches 2 × timeDelay. No contacts.
#include "platform/GameObject.hpp"

namespace gr {

class Animator;

class TraiScript : public Component {
    GR_COMPONENT(TraiScript)
public:
    float timeDelay = 5;
    float timeDelayStop = 5;
    float time = 0;
    bool dong = true;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    void flags(bool khong, bool trang, bool den);
    Ref<Animator> anim;
};

}  // namespace gr
