#pragma once
// The clam: shut for timeDelay seconds, then open for timeDelayStop seconds in one
// of four looks (shut, black pearl, white pearl, empty). In the last 0.5 s of the
// open phase it snaps at anything but the player.
#include "platform/GameObject.hpp"

namespace gr {

class TraiNewScript : public Component {
    GR_COMPONENT(TraiNewScript)
public:
    Ref<GameObject> traiDen, traiTrang, traiKhong, traiNgam;
    Ref<GameObject> ngocDen, ngocTrang;
    int type = -1;  // 1 for one frame after a pearl was eaten
    float timeDelay = 5;
    float timeDelayStop = 5;
    float time = 0;
    bool dong = true;
    bool nguyHiem = false;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

private:
    void showOnly(GameObject* look);
};

}  // namespace gr
