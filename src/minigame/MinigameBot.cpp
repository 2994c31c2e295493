/*
 * Plays a minigame level by feeding pointer input one step per frame and records how the run ends.
 * beforeFrame has to be called before each world step: it tests the end conditions, plans the
 * strokes once the level has settled, then works through them as press, moves and lift. The event
 * listener fills in coins and grade, and beforeFrame reads a non-empty grade as the sign that the
 * fish has landed. play runs this loop in a world of its own, while the app hooks at the end share
 * one bot with the program's main loop.
 */
#include "minigame/MinigameBot.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "minigame/FishMinigame.hpp"
#include "minigame/GameManager_SaveFish.hpp"
#include "minigame/GlassFill.hpp"
#include "minigame/MinigameNames.hpp"
#include "platform/App.hpp"
#include "platform/World.hpp"
#include "platform/render/Camera.hpp"

namespace gr {

namespace {
constexpr int settleFrames = 10;      // before the first press: the level starts and lays out
constexpr float stepPixels = 14.0f;   // finger travel per frame while drawing
constexpr double afterLanding = 0.2;  // seconds to stay once the fish has landed
}  // namespace

// Text beyond 255 characters is cut off by snprintf, and an empty grade prints as "-".
std::string MinigameResult::line() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "minigame level %s: %s, %.1f s, grade %s%s", level.c_str(),
                  filled ? "filled" : "not filled", seconds, grade.empty() ? "-" : grade.c_str(),
                  restarted ? " (restarted by the countdown)" : "");
    return buf;
}

MinigameBot::MinigameBot(World& world, Stroke stroke, double timeLimit)
    : w_(world), stroke_(stroke), timeLimit_(timeLimit) {
    result_.level = w_.activeSceneName();
    start_ = w_.time.time();
    gm_ = w_.findObjectOfType<GameManager_SaveFish>();
    w_.events.registerListener(EventID::OnShowUIEndMinigame, gm_.get(), [this](const std::any& p) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, so coins then stays as it was.
        if (const int* c = std::any_cast<int>(&p)) result_.coins = *c;
        if (auto* fish = w_.findObjectOfType<FishMinigame>()) {
            result_.fishSeconds = fish->time;
            result_.grade = minigame::gradeFor(fish->time).word;
        }
    });
}

bool MinigameBot::isMinigameScene(World& world) { return world.findObjectOfType<GameManager_SaveFish>() != nullptr; }

void MinigameBot::plan() {
    Camera* cam = Camera::main();
    if (!cam) return;
    // Hints are placed in the world, but the pointer input takes screen pixels.
    auto toScreen = [cam](Vec3 p) { return cam->worldToScreenPoint(p).xy(); };
    auto addStroke = [&](const std::vector<Vec2>& corners) {
        // The finger moves at an even pace along the drawing, a point a frame.
        std::vector<Vec2> pts;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            Vec2 a = corners[i], b = corners[i + 1];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            // A 35 pixel segment gives ceil(35 / 14) = 3 points, at 0, 1/3 and 2/3 of its length.
            // Its end is left out because the next segment starts there. The lower bound of 1
            // keeps a zero-length segment from dividing by zero.
            const int n = std::max(1, int(std::ceil(len / stepPixels)));
            for (int k = 0; k < n; ++k) pts.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
        }
        // The last corner starts no segment, so it is added here.
        if (!corners.empty()) pts.push_back(corners.back());
        strokes_.push_back(pts);
    };
    if (stroke_ == Stroke::Hint) {
        for (GameObject* h : w_.findAllWithTag(minigame::TagHint)) {
            std::vector<Vec2> corners;
            for (int i = 0; i < h->childCount(); ++i) corners.push_back(toScreen(h->child(i)->transform().position()));
            // The children of a hint are the corners of its line, in child order; fewer than two
            // make no line.
            if (corners.size() >= 2) addStroke(corners);
        }
        // Hidden hints are not found by tag: ask the drawing controller, which kept them all.
        if (strokes_.empty() && gm_)
            for (auto& ref : gm_->Hint) {
                GameObject* h = ref.get();
                if (!h) continue;
                std::vector<Vec2> corners;
                for (int i = 0; i < h->childCount(); ++i) corners.push_back(toScreen(h->child(i)->transform().position()));
                if (corners.size() >= 2) addStroke(corners);
            }
    } else if (stroke_ == Stroke::Corner) {
        // Fractions of the screen keep the stroke in the corner at any size: at 1280x720 it runs
        // from (38.4, 216) to (102.4, 216), 64 pixels in 5 steps.
        const Vec2 s = w_.input.screenSize();
        addStroke({{s.x * 0.03f, s.y * 0.30f}, {s.x * 0.08f, s.y * 0.30f}});
    }
}

bool MinigameBot::beforeFrame() {
    if (done_) return false;
    ++frame_;
    // The countdown reloads the scene: the controller of the run is gone.
    if (frame_ > 1 && !gm_) {
        result_.restarted = true;
        finish();
        return false;
    }
    auto* glass = w_.findObjectOfType<GlassFill>();
    // Both times are stamped once, in the first frame that sees the event; -1 means not yet.
    if (glass && glass->won() && wonAt_ < 0) wonAt_ = w_.time.time();
    if (!result_.grade.empty() && landedAt_ < 0) landedAt_ = w_.time.time();
    const bool landedLongEnough = landedAt_ >= 0 && w_.time.time() - landedAt_ >= afterLanding;
    // The time limit holds whatever the two stop flags say.
    if ((stopOnResult && landedLongEnough) || (stopOnFill && wonAt_ >= 0) || w_.time.time() - start_ > timeLimit_) {
        finish();
        return false;
    }
    // Planning and the first press fall in the same frame. Without a camera or a usable hint there
    // are no strokes, and the run waits for one of its ends.
    if (frame_ == settleFrames) plan();
    if (frame_ < settleFrames || stroke_i_ >= strokes_.size()) return true;

    const std::vector<Vec2>& s = strokes_[stroke_i_];
    // One action a frame: a stroke of 6 points takes 1 press, 5 moves, 1 lift and 1 idle frame, 8
    // in all. front() needs a non-empty stroke, which holds because plan adds strokes of at least
    // two corners.
    if (phase_ == 0) {
        w_.input.pointerDownAt(s.front());
        point_i_ = 1;
        phase_ = 1;
    } else if (phase_ == 1) {
        if (point_i_ < s.size()) w_.input.pointerMoveTo(s[point_i_++]);
        else {
            w_.input.pointerUpAt(s.back());
            phase_ = 2;
        }
    } else {
        // A frame between lines, so that the next press is a press of its own.
        ++stroke_i_;
        phase_ = 0;
    }
    return true;
}

// May be called again: the first call fixes the result, so the end hook cannot change a run that
// already ended by itself.
void MinigameBot::finish() {
    if (done_) return;
    done_ = true;
    result_.filled = wonAt_ >= 0;
    result_.seconds = (result_.filled ? wonAt_ : w_.time.time()) - start_;
}

MinigameBot::Stroke MinigameBot::strokeNamed(const std::string& name) {
    if (name == "none") return Stroke::None;
    if (name == "corner") return Stroke::Corner;
    return Stroke::Hint;
}

MinigameResult MinigameBot::play(const std::string& scene, Stroke stroke, double timeLimit, unsigned seed, bool stopOnFill) {
    WorldConfig cfg;
    cfg.assetRoots = {GULPREEF_ASSET_DIR};
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    cfg.seed = seed;
    World w(cfg);
    w.store.setInt(MyConstan::Key_SoundFx, 1);
    MinigameResult none;
    none.level = scene;
    // A scene that does not load gives a result with just the level name, the other fields at
    // their defaults.
    if (!w.loadSceneNow(scene)) return none;
    MinigameBot bot(w, stroke, timeLimit);
    bot.stopOnFill = stopOnFill;
    while (bot.beforeFrame()) w.step(1.0f / 60.0f);
    return bot.result();
}

namespace {
// The three hooks below share this bot; it stays null unless autoplay started on a minigame scene.
std::unique_ptr<MinigameBot>& running() {
    static std::unique_ptr<MinigameBot> bot;
    return bot;
}
// The initialiser runs for its side effect, adding the hooks before runApp walks the lists.
// Nothing reads the value itself.
[[maybe_unused]] const bool registered = [] {
    AppHooks::onStart().push_back([](World& w, const AppOptions& o) {
        if (!o.autoplay || !MinigameBot::isMinigameScene(w)) return;
        // GULPREEF_MINIGAME_STROKE=none|corner plays the level without its hint (the sweep's second pass).
        const char* how = std::getenv("GULPREEF_MINIGAME_STROKE");
        running() = std::make_unique<MinigameBot>(w, MinigameBot::strokeNamed(how ? how : "hint"),
                                                  o.seconds ? *o.seconds : 30.0);
        running()->stopOnResult = !o.seconds;  // with --seconds the run goes on to its end (screenshots)
    });
    // Without a bot this hook votes to go on; with one, the end of its run ends the main loop.
    AppHooks::everyFrame().push_back([](World&, const AppOptions&) { return !running() || running()->beforeFrame(); });
    AppHooks::onEnd().push_back([](World&, const AppOptions&) {
        if (!running()) return;
        running()->finish();
        std::printf("%s\n", running()->result().line().c_str());
        running().reset();
    });
    return true;
}();
}  // namespace

}  // namespace gr
