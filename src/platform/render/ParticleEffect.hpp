#pragma once
// A particle effect described in data (particles/<name>.json; format in
// docs/rendering.md). The ParticleSystem component plays one.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Random.hpp"
#include "platform/render/SoftRaster.hpp"

namespace gr {

// A value drawn uniformly in [min, max] (both included).
struct Range {
    float min = 0, max = 0;
    float pick(Random& r) const { return max > min ? r.range(min, max) : min; }
};

// Keys a curve or gradient may hold: each particle looks its value up every frame.
inline constexpr std::size_t kMaxCurveKeys = 256;

// Keys over a particle's life (t from 0 to 1), linearly interpolated.
struct Curve {
    std::vector<std::pair<float, float>> keys;  // empty: 1 everywhere
    float at(float t) const;
};
struct Gradient {
    std::vector<std::pair<float, Color>> keys;  // empty: white everywhere
    Color at(float t) const;
};

struct Burst {
    float time = 0;  // seconds after the start of each cycle of the system
    Range count{10, 10};
    int cycles = 1;
    float interval = 0.1f;
};

enum class EmitShape { Point, Circle, Cone, Box };
enum class StartColorMode { Between, Pick };

struct ParticleEffect {
    // Timing
    float duration = 1.0f;
    bool looping = false;
    bool prewarm = false;  // a looping effect starts as if it had run one cycle
    Range startDelay{0, 0};
    bool unscaledTime = false;  // runs while the game clock is paused
    int maxParticles = 200;
    bool worldSpace = true;  // particles stay where they were emitted when the emitter moves

    // Emission
    float rate = 0;  // particles per second
    std::vector<Burst> bursts;

    // Shape (in the emitter's axes; direction 0° is up)
    EmitShape shape = EmitShape::Point;
    float radius = 0;         // circle, cone: radius of the emitting disc
    float angle = 25;         // cone: half-angle of the spread, degrees
    float arc = 360;          // point, circle: the arc of directions, degrees, centred on `direction`
    float direction = 0;      // degrees, counter-clockwise from up
    Vec2 boxSize{1, 1};
    Vec2 offset{0, 0};
    bool fromEdge = false;    // circle: emit from the rim only
    bool randomDirection = false;
    float turn = 0;           // degrees added to each emission direction (circle + 90: a swirl)

    // Each particle
    Range lifetime{1, 1};
    Range speed{1, 1};
    Range size{0.2f, 0.2f};   // world units, the longer side of the picture
    Range rotation{0, 0};     // degrees
    Range angularVelocity{0, 0};
    std::vector<Color> startColors{Color{1, 1, 1, 1}};
    StartColorMode startColorMode = StartColorMode::Between;
    Vec2 gravity{0, 0};       // units / s^2
    float drag = 0;           // fraction of speed lost per second
    Gradient colorOverLife;
    Curve sizeOverLife;
    Curve speedOverLife;
    bool alignToVelocity = false;  // the picture's up axis follows the motion
    float stretch = 0;        // with alignToVelocity: length grows by stretch * speed
    float wobble = 0;         // sideways sway, world units
    float wobbleFrequency = 1;
    float twinkle = 0;        // alpha flicker, times per second (0: none)

    // Look
    std::vector<std::string> sprites;  // one picked per particle; empty: `texture`
    std::string texture = "soft";      // built-in picture: soft, disc, ring, spark, streak, square
    BlendMode blend = BlendMode::Alpha;

    // Particles of another effect born from each particle: along its way ("trail",
    // `rate` per second) or where it dies ("death", `count` at once).
    struct Sub {
        std::string effect;
        bool onDeath = true;
        Range count{20, 20};
        float rate = 20;
        bool inheritColor = false;  // the new particles take the parent's colour
    };
    std::vector<Sub> subEmitters;  // at most three
};

// Reads an effect from JSON over the defaults; false with a message naming the key.
bool parseParticleEffect(const nlohmann::json& j, ParticleEffect& out, std::string& error);

// The effects of particles/ by name, read once.
class ParticleLibrary {
public:
    explicit ParticleLibrary(std::vector<std::string> assetRoots) : roots_(std::move(assetRoots)) {}
    // The effect's JSON (null when missing or unreadable: one error line naming the file and who asked).
    const nlohmann::json* json(const std::string& name, const std::string& askedBy = {});
    std::string fileFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fileFor(name).empty(); }

private:
    std::vector<std::string> roots_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache_;
    std::set<std::string> bad_;
};

// Built-in particle pictures, drawn by code at a size in pixels.
const SoftImage* builtinParticleImage(const std::string& name, int sizePx);
bool isBuiltinParticleImage(const std::string& name);

}  // namespace gr
