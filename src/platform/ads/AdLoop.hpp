#pragma once
// The simulated networks' side of the main loop: every callback they raise is
// queued here and delivered between frames, never from another thread; and the
// one full-screen ad on screen at a time, a panel of our own drawing.
//
// Times count real seconds (unscaled): an ad runs on while the game is paused.
// In a window the viewer closes the ad with its button; headless, an ad closes
// on its own when it has run its length.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/World.hpp"

namespace gr {
class Text;
}

namespace gr::ads {

struct AdShow {
    std::string network;  // shown on the panel
    std::string format;   // "Interstitial", "Rewarded video", ...
    bool rewarded = false;
    std::function<void()> opened;
    std::function<void()> completed;          // ran to its end (the reward moment)
    std::function<void(bool completed)> closed;
};

class AdLoop : public System {
public:
    explicit AdLoop(World& world);
    ~AdLoop() override;
    static AdLoop& of(World& world);

    // Delivers fn `delay` real seconds from now, between frames (twice under the repeat fault).
    void post(double delay, std::function<void()> fn, bool repeatable = true);
    // One draw against the fill rate.
    bool fills();

    // Puts the ad on screen; false when another is showing.
    bool present(AdShow show);
    bool showing() const { return bool(current_); }
    void close();                // the viewer's close button
    double remaining() const;    // seconds left of the ad on screen
    const AdShow* current() const { return current_.get(); }

    void update() override;

private:
    struct Due {
        double at;
        long long order;
        std::function<void()> fn;
    };
    void buildPanel();
    void dropPanel();
    void finish(bool completed);

    World& world_;
    std::vector<Due> queue_;
    long long order_ = 0;
    std::mt19937 rng_;
    std::unique_ptr<AdShow> current_;
    double left_ = 0;
    double ran_ = 0;
    bool reachedEnd_ = false;
    Ref<GameObject> panel_;
    Ref<Text> countdown_, note_;
};

}  // namespace gr::ads
