#pragma once
// Marks a fish's mouth object; it does nothing itself.
#include "platform/GameObject.hpp"

namespace gr {

class Dauscript : public Component {
    GR_COMPONENT(Dauscript)
public:
    void fields(FieldVisitor&) override {}
};

}  // namespace gr
