/*
 * Plays out ads for the simulated networks on a world's own clock. A network hands an AdShow to
 * present, which builds the panel; update then counts the ad down, and the callbacks it raises go
 * through post into one queue that update empties. Ending an ad, by the button, the early-close
 * fault or a headless run reaching the end, goes through finish, which frees the slot before the
 * closed callback is queued. Nothing is called straight from present or close, so a game callback
 * may show another ad or post more work.
 */
#include "platform/ads/AdLoop.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace gr::ads {

// The generator is seeded from the world's config, so runs with the same seed draw the same
// sequence of fills.
AdLoop::AdLoop(World& world) : world_(world), rng_(world.config().seed * 2654435761u + 17u) {}

AdLoop::~AdLoop() = default;

AdLoop& AdLoop::of(World& world) {
    // One loop per world, made on first use. The world owns it, so the reference must not outlive
    // the world.
    if (auto* l = world.system<AdLoop>()) return *l;
    return *static_cast<AdLoop*>(world.addSystem(std::make_unique<AdLoop>(world)));
}

void AdLoop::post(double delay, std::function<void()> fn, bool repeatable) {
    // A negative delay counts as zero. Even then fn waits for update; posted from inside a
    // callback it waits for the next pass, because update has already picked its batch.
    double at = world_.time.unscaledTime() + std::max(0.0, delay);
    // The copy gets the same time and the order number just before the original's, so the two
    // deliveries run back to back.
    if (repeatable && AdSettings::current().repeatCallbacks) queue_.push_back({at, order_++, fn});
    queue_.push_back({at, order_++, std::move(fn)});
}

bool AdLoop::fills() {
    double fill = AdSettings::current().fill;
    // Both ends return without a draw, so a fill of 1 or 0 does not advance the random sequence.
    if (fill >= 1) return true;
    if (fill <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < fill;
}

bool AdLoop::present(AdShow show) {
    if (current_) return false;
    current_ = std::make_unique<AdShow>(std::move(show));
    // Read once here: a later change of the length setting does not move the end of a running ad,
    // though it does move the halfway point that update checks.
    left_ = AdSettings::current().length;
    ran_ = 0;
    reachedEnd_ = false;
    // buildPanel reads current_ and left_, so both must be set by now.
    buildPanel();
    if (current_->opened) post(0, current_->opened);
    return true;
}

double AdLoop::remaining() const { return current_ ? std::max(0.0, left_) : 0; }

void AdLoop::close() {
    if (!current_) return;
    // Completed only if update has already set reachedEnd_: pressed with 2 s to go, the closed
    // callback receives false.
    finish(reachedEnd_);
}

void AdLoop::finish(bool completed) {
    // Emptying current_ first means showing() is already false when the closed callback runs, so
    // its handler can present another ad.
    std::unique_ptr<AdShow> done = std::move(current_);
    dropPanel();
    if (done->closed) post(0, [f = done->closed, completed] { f(completed); });
}

void AdLoop::update() {
    if (current_) {
        double dt = world_.time.unscaledDeltaTime();
        left_ -= dt;
        ran_ += dt;
        const AdSettings& s = AdSettings::current();
        // With the default length of 5, this fires once ran_ reaches 2.5. finish clears current_
        // and the panel refs, so the countdown below finds no text to write.
        if (s.closeEarly && !reachedEnd_ && ran_ >= s.length / 2) {
            Log::info("test ad: the viewer closed the ad early");
            finish(false);
        } else if (left_ <= 0 && !reachedEnd_) {
            // Makes this branch run once per ad, while the panel may stay up for many more frames
            // waiting for its button.
            reachedEnd_ = true;
            // The reward comes before the close; late-delivery fault: after it.
            if (current_->completed) post(s.lateReward ? s.latency + 0.5 : 0, current_->completed);
            if (Text* n = note_.get())
                n->setText(current_->rewarded ? "Reward earned - close the ad" : "Close the ad");
            if (world_.config().headless) finish(true);
        }
        // Rounded up: 4.2 s left shows 5, and 0 appears only when the ad has run out.
        if (Text* c = countdown_.get())
            c->setText(reachedEnd_ ? "0" : std::to_string(int(std::ceil(std::max(0.0, left_)))));
    }
    if (queue_.empty()) return;
    double now = world_.time.unscaledTime();
    // Due entries leave the queue before the first one runs, since a callback may post and so
    // reallocate queue_ during the walk.
    std::vector<Due> due;
    for (auto it = queue_.begin(); it != queue_.end();)
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    // Within one pass posting order decides, not due time: after a long frame, an entry due at 1.2
    // but posted first runs before one due at 1.0.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
    for (auto& d : due) {
        // One throwing callback is logged and the rest of the batch still runs.
        try {
            d.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("ad callback failed: ") + e.what());
        }
    }
}

namespace {

GameObject* uiChild(World& w, GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 position, Vec2 size) {
    GameObject* o = w.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return o;
}

Text* label(GameObject* o, const std::string& text, int size, Color color, bool bold = true) {
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->alignment = 4;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void AdLoop::buildPanel() {
    World& w = world_;
    GameObject* root = w.createObject("TestAdScreen");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 30000;  // over every canvas of the game
    canvas->matchWidthOrHeight = 1;
    // The ad must survive a scene change that happens while it is on screen.
    w.dontDestroyOnLoad(root);

    const Vec2 lo{0, 0}, hi{1, 1}, mid{0.5f, 0.5f};
    GameObject* back = uiChild(w, root, "Back", lo, hi, {0, 0}, {0, 0});
    back->addComponent<Image>()->color = Color(0.07f, 0.08f, 0.11f, 0.97f);  // swallows touches meant for the game

    GameObject* frame = uiChild(w, root, "Frame", mid, mid, {0, 0}, {860, 480});
    frame->addComponent<Image>()->color = Color(0.16f, 0.18f, 0.24f, 1);

    GameObject* badge = uiChild(w, frame, "Badge", {0, 1}, {0, 1}, {110, -34}, {180, 44});
    badge->addComponent<Image>()->color = Color(0.98f, 0.8f, 0.1f, 1);
    label(uiChild(w, badge, "Text", mid, mid, {0, 0}, {180, 44}), "TEST AD", 26, Color(0.1f, 0.1f, 0.1f, 1));

    label(uiChild(w, frame, "Format", mid, mid, {0, 110}, {800, 70}), current_->format, 48, Color(1, 1, 1, 1));
    label(uiChild(w, frame, "Network", mid, mid, {0, 50}, {800, 44}), current_->network, 28,
          Color(0.7f, 0.75f, 0.85f, 1), false);

    GameObject* ring = uiChild(w, frame, "Countdown", mid, mid, {0, -70}, {150, 150});
    ring->addComponent<Image>()->color = Color(0.25f, 0.55f, 0.95f, 1);
    countdown_ = label(uiChild(w, ring, "Seconds", mid, mid, {0, 0}, {150, 150}), "", 72, Color(1, 1, 1, 1));

    std::string hint = current_->rewarded ? "Watch to the end to earn the reward" : "Advertisement";
    note_ = label(uiChild(w, frame, "Note", mid, mid, {0, -190}, {800, 44}), hint, 28, Color(0.85f, 0.88f, 0.95f, 1),
                  false);

    GameObject* close = uiChild(w, root, "Close", hi, hi, {-60, -60}, {84, 84});
    close->addComponent<Image>()->color = Color(0.9f, 0.25f, 0.25f, 1);
    auto* bt = close->addComponent<Button>();
    bt->addListener([this] { this->close(); });
    label(uiChild(w, close, "X", mid, mid, {0, 0}, {84, 84}), "X", 48, Color(1, 1, 1, 1));
    panel_ = root;
    // Shows the starting number at once instead of an empty label until the next update.
    countdown_->setText(std::to_string(int(std::ceil(left_))));
}

void AdLoop::dropPanel() {
    // The panel may already be gone, hence the check. Clearing the refs lets update skip the texts
    // of an ended ad.
    if (GameObject* p = panel_.get()) world_.destroy(p);
    panel_ = nullptr;
    countdown_ = nullptr;
    note_ = nullptr;
}

}  // namespace gr::ads
