#pragma once
// The sound of an ocean level, on "Sounds": music muted by the setting, ambient
// bubbles and waves, and thunder at a fixed rhythm in levels 14, 15, 18 and 19.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class SoundScript : public Component {
    GR_COMPONENT(SoundScript)
public:
    float timeBotNuoc = 3;
    float timeSongBien = 4;
    float timeSamSet = 0;
    Ref<GameManager> gameManager;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    // Starts a thunder chain in the levels that have one (each call starts its own).
    void SetBeginSound();
    Routine Begin();
    Routine PlaySoundSamSet();
};

}  // namespace gr
