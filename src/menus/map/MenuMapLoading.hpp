#pragma once
// A world-space navigation sprite of the map scenes: 0 main menu, 1 level map, 2 quit.
#include "platform/GameObject.hpp"

namespace gr {

class MenuMapLoading : public Component {
    GR_COMPONENT(MenuMapLoading)
public:
    int numberButton = 0;

    void fields(FieldVisitor& v) override { v("numberButton", numberButton); }
    void update() override;
};

}  // namespace gr
