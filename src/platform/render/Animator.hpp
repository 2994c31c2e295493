#pragma once
// Runs an animation state machine (animations/<controller>.json) on its object:
// boolean parameters, states that play sprite frames on the object's
// SpriteRenderer and/or transform keys (local position, scale, rotation, and
// alpha), and transitions when parameters hold certain values or a state ends.
//
// Evaluated after every update() (in lateUpdate), so a parameter set during a
// frame shows in that frame. Keys are added to the object's own pose (so a
// fish that is moved and turned by the game can still be animated) unless the
// state says "absolute"; leaving a state takes its additions away again.
// On user-interface objects the Transform's local position is the widget's
// offset from its anchored place, so position keys slide widgets.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/render/AnimatorController.hpp"

namespace gr {

class SpriteRenderer;

// A component whose alpha an animator may drive (user-interface graphics).
class AnimatedAlpha {
public:
    virtual ~AnimatedAlpha() = default;
    // A multiplier of the component's own alpha, 0..1 (additive states), or its
    // alpha itself (absolute states).
    virtual void setAnimatedAlpha(float alpha, bool absolute) = 0;
};

class Animator : public Component {
    GR_COMPONENT(Animator)
public:
    std::string controller;  // name under animations/, without ".json"
    std::string spriteBase;  // replaces "{base}" in frame names; empty: taken from the sprite
    std::string startState;  // the state to start in; empty: the controller's default
    float speed = 1.0f;
    bool unscaledTime = false;  // runs while the game clock is paused (also if the controller says so)

    void fields(FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;  // unknown: false
    bool hasParameter(const std::string& name) const;
    // Jumps to a state now (unknown names log an error and change nothing).
    void play(const std::string& state);
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    // The current state has played to its end (never for a looping state).
    bool stateFinished() const;

    // Replaces the controller (tests and code-built controllers).
    void setController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controllerAsset() const { return ctrl_.get(); }
    // Advances by dt seconds and applies the pose (lateUpdate does this each frame).
    void advance(float dt);

    // "fish/tuna_swim_1" -> "fish/tuna": a sprite name without its "_<state>_<frame>" end.
    static std::string spriteBaseOf(const std::string& spriteName);
    // A frame name with "{base}" replaced.
    static std::string resolveFrame(const std::string& pattern, const std::string& base);

private:
    bool ensureLoaded();
    void restart();
    void enter(const AnimState* s);
    void leave();
    void applyPose();
    bool conditionsHold(const AnimTransition& t) const;
    std::string frameName(const std::string& pattern) const;

    std::shared_ptr<const AnimatorController> ctrl_;
    std::string loadedName_;
    bool loadTried_ = false;
    std::vector<std::pair<std::string, bool>> params_;
    const AnimState* state_ = nullptr;
    float time_ = 0;
    std::string base_;
    std::set<std::string> reported_;
    // What the current additive state has added to the pose.
    Vec3 addedPos_{}, addedScale_{1, 1, 1}, addedRot_{};
    Vec3 ownScale_{1, 1, 1};  // the object's scale without the state's factor
    bool added_ = false;
    std::string lastFrame_;
    int lastIndex_ = -1;     // the frame of the state last shown, with the base it was named from
    std::string lastBase_;
};

}  // namespace gr
