#include "core/PlaytestBot.hpp"

#include <cstdio>
#include <memory>
#include <sstream>

#include "content/SaoBienScript.hpp"
#include "content/light/BongDenScript.hpp"
#include "content/light/HoaSangScript.hpp"
#include "content/light/LightScript.hpp"
#include "core/FishPlayerScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PlaytestBotContent.hpp"
#include "platform/App.hpp"
#include "platform/Methods.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/TypeOf.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

std::string BotResult::line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %s score %d lives %d seconds %.1f", level.c_str(),
                  !ended ? "timeout" : won ? "won" : "lost", score, lives, seconds);
    return buf;
}

PlaytestBot::PlaytestBot(World& world, double timeLimit) : w_(world), timeLimit_(timeLimit), sight_(world) {}

namespace {

constexpr float kLookAhead = 0.5f;  // seconds

// getComponent<T>() without a dynamic_cast per component: the bot asks it of every fish every frame.
template <class T>
T* componentOf(GameObject* g) {
    for (auto& c : g->components())
        if (T* t = componentAs<T>(c.get()); t && c->alive()) return t;
    return nullptr;
}

float radiusOf(GameObject* g) {
    if (auto* r = componentOf<SpriteRenderer>(g)) {
        Vec3 s = r->bounds().size;
        return 0.5f * std::max(s.x, s.y);
    }
    return 0.5f;
}

}  // namespace

Vec2 PlaytestBot::steer() {
    HealthScript* p = sight_.player();
    if (!p) return {};
    Vec2 me = p->transform().position().xy();
    float myRadius = radiusOf(p->gameObject());

    // Threats: anything that may bite the player, and bombs.
    std::vector<Threat>& threats = threats_;
    std::vector<Vec2>& food = food_;
    threats.clear();
    food.clear();
    seenNow_.clear();
    for (GameObject* f : w_.findAllWithTag("fish")) {
        auto* h = componentOf<HealthScript>(f);
        if (!h || h->die) continue;
        Vec2 at = f->transform().position().xy();
        if (h->level > p->level) {
            // Fast biters close in before the fish can turn: also shun where they are heading.
            auto seen = lastSeen_.find(f);
            Vec2 ahead = at;
            if (seen != lastSeen_.end() && w_.time.deltaTime() > 0 && Vec2::distance(at, seen->second) < 1.0f)
                ahead = at + (at - seen->second) * (kLookAhead / w_.time.deltaTime());
            seenNow_[f] = at;
            float radius = radiusOf(f);
            threats.push_back({at, radius});
            if (Vec2::distance(ahead, at) > 0.3f) threats.push_back({ahead, radius});
        } else if (h->level < p->level && !h->isCaGai) food.push_back(at);
    }
    std::swap(lastSeen_, seenNow_);
    for (GameObject* b : w_.findAllWithTag("bomb")) threats.push_back({b->transform().position().xy(), 0.6f});
    for (SaoBienScript* s : sight_.starfish()) food.push_back(s->transform().position().xy());
    hazards_.clear();
    sight_.itemsAndCreatures(*p, food, hazards_);
    for (const auto& [at, reach] : hazards_) threats.push_back({at, reach});

    // The walls keep the fish in the frame: a meal outside it cannot be reached, and
    // chasing one only pins the fish to a wall. Such meals wait until they swim in.
    Camera* cam = Camera::main();
    auto inView = [&](Vec2 at) {
        if (!cam) return true;
        float hh = cam->orthographicSize - 0.3f, hw = cam->orthographicSize * cam->aspect() - 0.3f;
        Vec2 rel = at - cam->gameObject()->transform().position().xy();
        return std::fabs(rel.x) < hw && std::fabs(rel.y) < hh;
    };

    Vec2 desire;
    // The nearest meal that no threat sits close to.
    float best = 1e9f;
    Vec2 goal;
    for (Vec2 f : food) {
        if (!inView(f)) continue;
        float d = Vec2::distance(me, f);
        for (const Threat& t : threats)
            if (Vec2::distance(f, t.at) < t.radius + 1.2f) d += 6;
        if (d < best) {
            best = d;
            goal = f;
        }
    }
    if (lightGoal(me, goal)) best = 0;
    if (best < 1e8f) desire += (goal - me).normalized();
    else desire += (wander_ - me).normalized() * 0.3f;

    // Keep away from threats, harder the closer they are (invulnerable: less care).
    float care = p->timeLifeDelayNow > 0 ? 0.3f : 1.0f;
    for (const Threat& t : threats) {
        Vec2 away = me - t.at;
        float reach = t.radius + myRadius + 2.2f;
        float d = away.magnitude();
        if (d < reach && d > 1e-4f) desire += away.normalized() * (care * 3.0f * (reach - d) / reach);
    }

    // Stay in view.
    if (cam) {
        float hh = cam->orthographicSize, hw = hh * cam->aspect();
        Vec2 c = cam->gameObject()->transform().position().xy();
        // Room to dodge before the walls, and more at the sides, where fish come in.
        float mx = hw - 3.0f, my = hh - 1.8f;
        Vec2 rel = me - c;
        if (rel.x > mx) desire.x -= (rel.x - mx) * 3;
        if (rel.x < -mx) desire.x += (-mx - rel.x) * 3;
        if (rel.y > my) desire.y -= (rel.y - my) * 2;
        if (rel.y < -my) desire.y += (-my - rel.y) * 2;
        // The frame's walls hold the fish: fleeing into one pins it there, so
        // against a wall the flight turns along it, out towards the middle unless
        // it already leads clearly one way. In a corner it leaves along the wall
        // it is pressed against least, never back into the other.
        float wx = hw - myRadius - 0.4f, wy = hh - myRadius - 0.4f;
        bool intoX = std::fabs(rel.x) > wx && desire.x * rel.x > 0;
        bool intoY = std::fabs(rel.y) > wy && desire.y * rel.y > 0;
        auto outward = [](float r) { return r > 0 ? -1.0f : 1.0f; };
        if (intoX && intoY) {
            float m = desire.magnitude();
            if (std::fabs(desire.x) >= std::fabs(desire.y)) desire = {0, outward(rel.y) * m};
            else desire = {outward(rel.x) * m, 0};
        } else {
            auto slide = [](float& into, float& along, float middle) {
                float push = std::fabs(into);
                along += (std::fabs(along) > 0.3f * push ? (along > 0 ? 1.0f : -1.0f) : middle) * push;
                into = 0;
            };
            if (intoX) slide(desire.x, desire.y, outward(rel.y));
            if (intoY) slide(desire.y, desire.x, outward(rel.x));
        }
    }
    if (desire.magnitude() < 0.05f) return {};
    return desire.normalized() * maxSpeed * std::min(1.0f, desire.magnitude());
}

bool PlaytestBot::lightGoal(Vec2 me, Vec2& goal) {
    LightScript* light = sight_.light();
    if (!light || light->spotAngle > light->spotAngleMin + 10) return false;
    Camera* cam = Camera::main();
    float best = 1e9f;
    auto consider = [&](const Component* c) {
        Vec2 at = c->transform().position().xy();
        if (cam) {
            float hh = cam->orthographicSize - 0.5f, hw = cam->orthographicSize * cam->aspect() - 0.5f;
            Vec2 rel = at - cam->gameObject()->transform().position().xy();
            if (std::fabs(rel.x) > hw || std::fabs(rel.y) > hh) return;
        }
        float d = Vec2::distance(me, at);
        if (d < best) {
            best = d;
            goal = at;
        }
    };
    for (BongDenScript* b : sight_.lanterns()) consider(b);
    for (HoaSangScript* f : sight_.glowFlowers()) consider(f);
    return best < 1e8f;
}

void PlaytestBot::release() {
    if (grip_ != Grip::None) w_.input.pointerUpAt(finger_);
    grip_ = Grip::None;
}

void PlaytestBot::touch(Vec2 v) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 screen = w_.input.screenSize();
    float ppu = screen.y / (2 * cam->orthographicSize);  // pixels per world unit
    switch (grip_) {
    case Grip::None:
        finger_ = screen * 0.5f;
        w_.input.pointerDownAt(finger_);
        grip_ = Grip::Pressed;
        break;
    case Grip::Pressed:
        // The first move brings the marker to the finger; from then on the fish rides along.
        finger_ += Vec2{1, 0};
        w_.input.pointerMoveTo(finger_);
        grip_ = Grip::Carrying;
        break;
    case Grip::Carrying: {
        Vec2 next = finger_ + v * (ppu * w_.time.unscaledDeltaTime());
        if (next.x < screen.x * 0.1f || next.x > screen.x * 0.9f || next.y < screen.y * 0.1f ||
            next.y > screen.y * 0.9f) {
            release();  // lift and take a new grip in the middle
            break;
        }
        finger_ = next;
        w_.input.pointerMoveTo(finger_);
        break;
    }
    }
}

void PlaytestBot::stick(Vec2 v) {
    Joystick* js = sight_.joystick();
    auto* rt = js ? js->gameObject()->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    UiRect r = rt->screenRect();
    Vec2 c = r.center();
    float radius = 0.5f * std::min(r.width, r.height);
    float m = std::min(1.0f, v.magnitude() / 3.0f);  // the stick moves the fish at 3 units per second
    if (m < 0.05f) {
        release();
        return;
    }
    Vec2 at = c + v.normalized() * (radius * m * 0.95f);
    if (grip_ == Grip::None) {
        w_.input.pointerDownAt(at);
        grip_ = Grip::Carrying;
    } else {
        w_.input.pointerMoveTo(at);
    }
    finger_ = at;
}

void PlaytestBot::tilt(Vec2 v) {
    // Tilting moves the fish at its speed × 5 along the normalised acceleration.
    HealthScript* p = sight_.player();
    auto* control = p ? p->gameObject()->getComponent<FishPlayerScript>() : nullptr;
    float full = control ? control->speed * 5.0f : 25.0f;
    float m = std::min(0.95f, v.magnitude() / std::max(full, 0.1f));
    Vec2 d = v.normalized();
    float k = m / std::sqrt(1 - m * m);
    w_.input.setAcceleration({d.x * k, d.y * k, -1});
}

bool PlaytestBot::closeTutorial() {
    // The first levels open on the tutorial overlay, paused until its "Got it!" is
    // tapped: the bot taps it as a player would, then waits for it to go.
    GameObject* button = sight_.tutorialButton();
    if (!button || !button->activeInHierarchy()) {
        tutorialWait_ = 0;
        return false;
    }
    if (tutorialWait_ == 0) {
        auto* rt = button->getComponent<RectTransform>();
        if (!rt) return false;
        UiSystem::of(w_).layout();
        release();
        const Vec2 at = rt->screenRect().center();
        w_.input.pointerDownAt(at);
        w_.input.pointerUpAt(at);
    }
    tutorialWait_ = (tutorialWait_ + 1) % 30;  // tap again if the first did not land
    return true;
}

bool PlaytestBot::beforeFrame() {
    if (done_) return false;
    if (startTime_ < 0) {
        startTime_ = w_.time.time();
        if (w_.store.getInt(MyConstan::Key_TypeController) == 0)
            w_.store.setInt(MyConstan::Key_TypeController, MyConstan::Value_TypeController_Touch);
    }
    GameManager* gm = sight_.gameManager();
    HealthScript* p = sight_.player();
    result_.level = w_.activeSceneName();
    if (p) {
        result_.score = p->scores;
        result_.lives = p->lifes;
    }
    result_.seconds = w_.time.time() - startTime_;
    if (gm && (gm->endGame || (p && p->lifes <= 0))) {
        result_.ended = true;
        // The level ends with lives left only through its win: a player bitten while the
        // mermaid swims past is set back below the target, yet the level is won.
        result_.won = p && p->lifes > 0;
        release();
        done_ = true;
        return false;
    }
    if (result_.seconds >= timeLimit_) {
        release();
        done_ = true;
        return false;
    }
    if (closeTutorial()) return true;
    if (w_.random.range(0, 120) == 0) wander_ = {w_.random.range(-4.0f, 4.0f), w_.random.range(-3.0f, 3.0f)};
    Vec2 v = steer();
    switch (w_.store.getInt(MyConstan::Key_TypeController)) {
    case MyConstan::Value_TypeController_Sensor: tilt(v); break;
    case MyConstan::Value_TypeController_GamePad: stick(v); break;
    default: touch(v); break;
    }
    return true;
}

BotResult PlaytestBot::result() const { return result_; }

BotResult PlaytestBot::play(const std::string& scene, unsigned seed, double timeLimit, int controlType) {
    WorldConfig cfg;
    cfg.assetRoots = {GULPREEF_ASSET_DIR};
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    cfg.seed = seed;
    World w(cfg);
    w.store.setInt(MyConstan::Key_TypeController, controlType);
    w.store.setInt(MyConstan::Key_SoundFx, 1);
    w.store.setInt(MyConstan::Key_Music_Bg, 1);
    BotResult r;
    r.level = scene;
    if (!w.loadSceneNow(scene)) return r;
    PlaytestBot bot(w, timeLimit);
    while (bot.beforeFrame()) w.step(1.0f / 60.0f);
    return bot.result();
}

namespace {
std::unique_ptr<PlaytestBot>& running() {
    static std::unique_ptr<PlaytestBot> bot;
    return bot;
}
[[maybe_unused]] const bool registered = [] {
    AppHooks::onStart().push_back([](World& w, const AppOptions& o) {
        // Minigame levels have a bot of their own.
        if (o.autoplay && !Methods::findFirst(w, "GameManager_SaveFish"))
            running() = std::make_unique<PlaytestBot>(w, o.seconds ? *o.seconds : 300.0);
    });
    AppHooks::everyFrame().push_back([](World&, const AppOptions&) {
        return !running() || running()->beforeFrame();
    });
    AppHooks::onEnd().push_back([](World&, const AppOptions&) {
        if (!running()) return;
        std::printf("%s\n", running()->result().line().c_str());
        running().reset();
    });
    return true;
}();
}  // namespace

}  // namespace gr
