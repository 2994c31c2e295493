#pragma once
// An animation state machine described in data (animations/<name>.json; format
// in docs/rendering.md): boolean parameters, states that play sprite frames
// and/or transform keys, and transitions on parameter values.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace gr {

struct AnimTrack {
    enum class Kind { Position, Scale, Rotation, Alpha };
    Kind kind = Kind::Position;
    std::vector<std::pair<float, Vec3>> keys;  // alpha and a plain rotation use x
    Vec3 at(float t, bool smooth) const;
};

struct AnimState {
    std::string name;
    std::vector<std::string> frames;  // sprite names; "{base}" stands for the animator's sprite base
    float fps = 10;
    bool loop = true;
    float length = 0;     // seconds; from the frames and keys unless given
    bool absolute = false;  // keys set the values; by default they are added to the object's own pose
    bool smooth = false;    // ease between keys instead of a straight line
    std::vector<AnimTrack> tracks;
};

struct AnimTransition {
    std::string from;  // a state, or "any"
    std::string to;
    std::vector<std::pair<std::string, bool>> when;  // every parameter must have this value
    bool atEnd = false;   // only once the state has played to its end
    bool toSelf = false;  // from "any": may restart the state it is in
};

struct AnimatorController {
    std::string name;
    std::vector<std::pair<std::string, bool>> parameters;  // name, default
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;
    bool unscaledTime = false;

    const AnimState* state(const std::string& n) const;
    bool hasParameter(const std::string& n) const;
};

// Reads a controller (in written order: the first state is the default one);
// false with a message naming the key.
bool parseAnimatorController(const nlohmann::ordered_json& j, AnimatorController& out, std::string& error);

// The controllers of animations/ by name, read once.
class AnimationLibrary {
public:
    explicit AnimationLibrary(std::vector<std::string> assetRoots) : roots_(std::move(assetRoots)) {}
    // Null when missing or unreadable: one error line naming the file and who asked.
    std::shared_ptr<const AnimatorController> get(const std::string& name, const std::string& askedBy = {});
    std::string fileFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fileFor(name).empty(); }

private:
    std::vector<std::string> roots_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> cache_;
    std::set<std::string> bad_;
};

}  // namespace gr
