#pragma once
// The background in use for the whole run (0 after every start), the first-run
// background keys, and the shop opener. One instance lives across scenes.
#include "platform/GameObject.hpp"

namespace gr {

class PopupOpener;

class BackgroundManager : public Component {
    GR_COMPONENT(BackgroundManager)
public:
    static Ref<BackgroundManager> instance;
    int indexBgNow = 0;
    Ref<PopupOpener> shopPopup;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
};

}  // namespace gr
