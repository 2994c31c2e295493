#pragma once
// The line-drawing controller of a minigame level: the finger draws lines with
// a limited pen; each finished line becomes a falling rigid body, and the first
// one starts the water and wakes the glass and the obstacles.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class AudioSource;
class LineRenderer;
class Slider;
class TrignometricRotation;

class GameManager_SaveFish : public Component {
    GR_COMPONENT(GameManager_SaveFish)
public:
    static constexpr float lineWidth = 0.05f;
    static constexpr float colliderHeight = 0.1f;        // while drawing
    static constexpr float finishedColliderHeight = 0.05f;
    static constexpr float massFactor = 500.0f;

    Color lineColor{0.1f, 0.1f, 0.1f, 1};
    Color lineColor_NotAble{0.5f, 0.5f, 0.5f, 1};
    MaterialRef lineMaterial;
    Ref<GameObject> Pencil;
    Ref<Slider> PenCapacity;
    float detaY = 0;
    Ref<GameObject> LevComp;
    std::vector<Ref<GameObject>> Hint, Obs, waterTap, listLine;
    Ref<GameObject> Glass, waterEmitter, effectQuadWater;
    std::vector<Vec2> listPoint, listPoint_NotAble;
    Ref<GameObject> currentLine, currentLine_NotAble;
    Ref<LineRenderer> currentLineRenderer, currentLineRenderer_NotAble;
    Vec3 LastMosPos{};
    bool allowDrawing = false;
    int clickCont = 0;
    bool soundAble = false;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void CreateLine(float x, float y);
    void StopAllPhysics();

private:
    Ref<AudioSource> penSound_;
    void startLine();
    void showPencilAt(Vec3 p);
    void setWobble(bool on);
    void addSegmentCollider();
    void finishLine();
    void startWater();
    bool uiSelected() const;
    Vec3 pointerWorld() const;
};

}  // namespace gr
