/*
 * Simulates a network of named placements, keeping in the world which ones are loaded and whether
 * initialisation succeeded. The calls go in order: initialize, wait for its callback, load, wait
 * again, then show, which uses the load up. Outcomes are chosen when the call is made and
 * delivered through AdLoop, with the state updated just before the listener hears of it. The
 * screen is shared with the other network, since both present on the same AdLoop.
 */
#include "platform/ads/SecondAds.hpp"

#include <map>
#include <set>

#include "platform/Log.hpp"
#include "platform/World.hpp"
#include "platform/ads/AdLoop.hpp"
#include "platform/ads/AdSettings.hpp"

namespace gr::ads {

namespace {

// Per world, like every other network state, so that each run (each test) starts fresh.
class SecondState : public System {
public:
    bool initialized = false;
    // A set, so loading a placement twice still allows one show.
    std::set<std::string> loaded;
    // Returns null only when there is no current world; otherwise the state is made on first use,
    // even by a mere query such as isLoaded.
    static SecondState* of() {
        World* w = World::current();
        if (!w) return nullptr;
        if (auto* s = w->system<SecondState>()) return s;
        return static_cast<SecondState*>(w->addSystem(std::make_unique<SecondState>()));
    }
};

}  // namespace

void SecondAds::initialize(const std::string& gameId, bool testMode, SecondInitListener listener) {
    SecondState* s = SecondState::of();
    if (!s) return;
    AdLoop& l = AdLoop::of(World::get());
    Log::info("test ads: second network initialising for game " + gameId + (testMode ? " (test mode)" : ""));
    // Fixed now, before the latency. An empty game id fails in the same way as the init fault.
    bool fail = AdSettings::current().failInit || gameId.empty();
    l.post(AdSettings::current().latency, [s, fail, listener] {
        if (fail) {
            if (listener.onInitializationFailed) listener.onInitializationFailed("Initialization failed (simulated)");
            return;
        }
        // Set before the listener runs, so the listener can call load straight away.
        s->initialized = true;
        if (listener.onInitializationComplete) listener.onInitializationComplete();
    }, false);
}

bool SecondAds::isInitialized() {
    SecondState* s = SecondState::of();
    return s && s->initialized;
}

bool SecondAds::isLoaded(const std::string& placement) {
    SecondState* s = SecondState::of();
    return s && s->loaded.count(placement);
}

void SecondAds::load(const std::string& placement, SecondLoadListener listener) {
    SecondState* s = SecondState::of();
    if (!s) return;
    AdLoop& l = AdLoop::of(World::get());
    std::string error;
    // Tested at the request, not at delivery: a load asked for right after initialize still fails,
    // even though initialisation finishes before the answer arrives. Only a request that passes
    // the first three tests draws from the fill rate.
    if (!s->initialized) error = "NOT_INITIALIZED";
    else if (placement.empty()) error = "INVALID_ARGUMENT";
    else if (AdSettings::current().failLoad) error = "INTERNAL_ERROR (simulated load failure)";
    else if (!l.fills()) error = "NO_FILL";
    l.post(AdSettings::current().latency, [s, placement, error, listener] {
        if (!error.empty()) {
            // A failed reload also takes away an earlier successful load of the same placement.
            s->loaded.erase(placement);
            if (listener.onFailedToLoad) listener.onFailedToLoad(placement, error);
            return;
        }
        s->loaded.insert(placement);
        if (listener.onAdLoaded) listener.onAdLoaded(placement);
    }, false);
}

void SecondAds::show(const std::string& placement, SecondShowListener listener) {
    SecondState* s = SecondState::of();
    if (!s) return;
    AdLoop& l = AdLoop::of(World::get());
    // Captures by reference because it is only called inside show; the posted lambda holds copies,
    // since it runs after show has returned.
    auto fail = [&](const std::string& why) {
        l.post(0, [placement, why, listener] {
            if (listener.onShowFailure) listener.onShowFailure(placement, why);
        });
    };
    if (!s->loaded.count(placement)) return fail("NOT_READY");
    // Spent before anything can fail, so after a simulated failure or a busy screen the placement
    // must be loaded again.
    s->loaded.erase(placement);
    if (AdSettings::current().failShow) return fail("INTERNAL_ERROR (simulated show failure)");
    AdShow show;
    show.network = "Sample video network (simulated)";
    show.format = placement;
    show.rewarded = true;
    show.opened = [placement, listener] {
        if (listener.onShowStart) listener.onShowStart(placement);
    };
    // The result travels only with the close, as Completed or Skipped. show.completed stays unset,
    // so the late-reward fault has nothing to delay here.
    show.closed = [placement, listener](bool completed) {
        if (listener.onShowComplete)
            listener.onShowComplete(placement, completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
    };
    if (!l.present(std::move(show))) fail("ANOTHER_AD_SHOWING");
}

}  // namespace gr::ads
