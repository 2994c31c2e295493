#pragma once
// What the three player-control components share: the stored control type, the
// world point of a screen position, and turning the fish to face its motion.
#include "platform/GameObject.hpp"

namespace gr {

int storedControlType();
// Screen pixels (bottom left) to the world plane z = 0 through the main camera.
Vec3 screenToWorld(Vec2 screen);

// Turns a fish by 180° about the vertical axis when its horizontal motion
// changes sign, and moves its body and head shapes to the matching offsets.
// Steps shorter than the dead band keep the facing: the physics sync can nudge
// a still fish by a float step, and that must not turn it round.
struct Facing {
    static constexpr float kDeadBand = 0.001f;  // world units per frame
    static bool movedLeft(float x, float prevX) { return x < prevX - kDeadBand; }
    static bool movedRight(float x, float prevX) { return x > prevX + kDeadBand; }

    static void apply(GameObject* fish, GameObject* head, bool& turned, float prevX, float bodyRight,
                      float bodyLeft, float headRight, float headLeft);
};

}  // namespace gr
