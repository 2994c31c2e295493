#pragma once
// The spiny fish: its spines change every timeAttack seconds (first in, then out,
// and so on); while they are out a bite costs the player the meal's points.
#include "platform/GameObject.hpp"

namespace gr {

class Animator;

class CaGai : public Component {
    GR_COMPONENT(CaGai)
public:
    int timeAttack = 4;

    void fields(FieldVisitor& v) override { v("timeAttack", timeAttack); }
    void start() override;
    Routine Begin();
    Routine Wait();
    void Attack();
    int changes() const { return number; }

private:
    Ref<Animator> animator;
    int number = 0;
};

}  // namespace gr
