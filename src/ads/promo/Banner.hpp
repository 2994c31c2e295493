#pragma once
// A tappable house-ad picture for one app of ours: a tap opens its store page.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Banner : public Component {
    GR_COMPONENT(Banner)
public:
    std::string m_appID_IOS;
    std::string m_appID_Android;
    Ref<GameObject> camera;  // kept for the scene data; the tap goes through the main camera

    void fields(FieldVisitor& v) override;
    void update() override;
    void OpenLink();
};

}  // namespace gr
