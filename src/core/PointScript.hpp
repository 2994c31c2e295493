#pragma once
// One digit of the in-level score counter (six digit sprites, leading zeros shown).
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class HealthScript;
class SpriteRenderer;

class PointScript : public Component {
    GR_COMPONENT(PointScript)
public:
    int scores = 0;
    int hang = 0;
    int k = 0;
    int textStyle = 0;
    std::vector<SpriteRef> sprites;
    Ref<HealthScript> healthScriptPlayer;
    int tramnhin = 0, chucnghin = 0, nghin = 0, tram = 0, chuc = 0, donvi = 0;
    Ref<SpriteRenderer> srTramNghin, srChucNghin, srNghin, srTram, srChuc, srDonVi;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override { cancelInvoke("UpdateScore"); }
    void UpdateScore();
};

}  // namespace gr
