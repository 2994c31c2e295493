#pragma once
// An entry of the house-ad scene "QuangCao": a tap opens its link.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class MenuPopUpQuangCao : public Component {
    GR_COMPONENT(MenuPopUpQuangCao)
public:
    std::string link;

    void fields(FieldVisitor& v) override { v("link", link); }
    void update() override;
    void Back();  // to the main menu
};

}  // namespace gr
