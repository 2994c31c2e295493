#pragma once
// The options scene: control type, music and effects, each a sprite in the
// world with a 2D collider; every choice is stored at once.
#include "platform/GameObject.hpp"

namespace gr {

class MenuOptionScript : public Component {
    GR_COMPONENT(MenuOptionScript)
public:
    Ref<GameObject> btTouch, btGamepad, btSensor, btMusicBg, btSoundFx, btBack;
    SpriteRef closeSprite, openSprite;
    int type = 0;  // kept for scene data; not read

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    // What a press on that button does (the click sound included).
    void press(GameObject* button);

private:
    void look(GameObject* button, bool open);
    void chooseControl(GameObject* button, int controlType);
    void toggle(GameObject* button, const char* key);
};

}  // namespace gr
