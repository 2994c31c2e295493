#pragma once
// The mermaid: crosses the level to the right when the target is reached with all
// three lives, dropping a starfish about every second; the level is won when she
// reaches maxX - 1, and she leaves beyond maxX.
#include "platform/GameObject.hpp"

namespace gr {

class TienCaScript : public Component {
    GR_COMPONENT(TienCaScript)
public:
    float speed = 3;
    Ref<GameObject> saoBienPrefab;
    float maxX = 10;
    MaterialRef lightMaterial;  // dark levels: given to every starfish

    void fields(FieldVisitor& v) override;
    void update() override;

private:
    float time = 0;
};

}  // namespace gr
