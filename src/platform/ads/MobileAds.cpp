/*
 * Simulates the mobile network on top of AdLoop: load picks an outcome and posts it, and show
 * turns an ad object into an AdShow whose callbacks lead back to the ad's handlers. Handlers are
 * reached through a weak pointer and a destroyed check, while the earned reward holds the ad
 * strongly and skips that check. An ad is spent by its first show attempt, whether or not a panel
 * opens. Without a current world, loads, shows and initialisation do nothing and call nothing
 * back.
 */
#include "platform/ads/MobileAds.hpp"

#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"
#include "platform/ads/AdLoop.hpp"
#include "platform/ads/AdSettings.hpp"

namespace gr::ads {

namespace {

const char* kNetwork = "Sample mobile network (simulated)";

// A function-local static: the value belongs to the process and carries over from one world to the
// next.
RequestConfiguration& config() {
    static RequestConfiguration c;
    return c;
}
bool& mainThread() {
    static bool on = false;
    return on;
}

AdLoop* loop() {
    World* w = World::current();
    return w ? &AdLoop::of(*w) : nullptr;
}

// One load: after the latency, an ad or the error that the settings call for.
template <class Ad, class Callback>
void loadAd(const std::string& unit, Callback callback) {
    AdLoop* l = loop();
    if (!l) return;
    const AdSettings& s = AdSettings::current();
    // The outcome is settled at request time and only delivered later, so a settings change during
    // the latency does not affect a load under way. An empty unit or the load fault is decided
    // before fills(), and so uses no random draw.
    std::optional<AdError> error;
    if (unit.empty()) error = AdError{"Invalid ad unit id (empty)"};
    else if (s.failLoad) error = AdError{"Internal error (simulated load failure)"};
    else if (!l->fills()) error = AdError{"No fill"};
    // Posted as not repeatable, so a load answers once even under the repeat fault.
    l->post(s.latency, [unit, callback, error] {
        if (error) callback(nullptr, error);
        else callback(std::make_shared<Ad>(unit), std::nullopt);
    }, false);
}

}  // namespace

void MobileAds::setRequestConfiguration(const RequestConfiguration& c) { config() = c; }
const RequestConfiguration& MobileAds::requestConfiguration() { return config(); }
void MobileAds::setRaiseAdEventsOnMainThread(bool on) { mainThread() = on; }
bool MobileAds::raiseAdEventsOnMainThread() { return mainThread(); }

void MobileAds::initialize(std::function<void()> done) {
    if (AdLoop* l = loop(); l && done) l->post(0.05, done, false);
}

std::string FullScreenAd::responseInfo() const {
    return "{ network: sample-mobile, adapter: simulated, format: " + format_ + ", ad unit: " + unit_ + " }";
}

void FullScreenAd::showFullScreen(bool rewarded, std::function<void()> earned) {
    AdLoop* l = loop();
    if (!l) return;
    // shared_from_this needs the ad to be owned by a shared_ptr, as those made by loadAd are; on
    // any other ad it throws.
    std::weak_ptr<FullScreenAd> self = shared_from_this();
    // The handler is looked up when the event arrives, not when show is called, so one assigned
    // after show still gets the later events.
    auto raise = [self](auto member, auto... args) {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        if (auto& fn = (*ad).*member) fn(args...);
    };
    auto fail = [l, raise](const std::string& why) {
        l->post(0, [raise, why] { raise(&FullScreenAd::onAdFullScreenContentFailed, AdError{why}); });
    };
    if (!canShowAd()) return fail(shown_ ? "The ad has already been shown" : "The ad has been destroyed");
    shown_ = true;  // an ad is shown once, whatever follows
    // Comes after shown_ is set, so a simulated failure spends the ad too and the game has to load
    // a new one.
    if (AdSettings::current().failShow) return fail("Internal error (simulated show failure)");
    AdShow show;
    show.network = kNetwork;
    show.format = format_;
    show.rewarded = rewarded;
    show.opened = [raise] {
        raise(&FullScreenAd::onAdFullScreenContentOpened);
        raise(&FullScreenAd::onAdImpressionRecorded);
        // The value is in micros: 1200 is 0.0012 USD.
        raise(&FullScreenAd::onAdPaid, 1200LL, std::string("USD"));
    };
    // A reward once owed is delivered, even when the game let go of the ad meanwhile.
    if (earned) show.completed = [ad = shared_from_this(), earned] { earned(); };
    // The completed flag is dropped: a game on this network learns of the reward only through
    // earned.
    show.closed = [raise](bool) { raise(&FullScreenAd::onAdFullScreenContentClosed); };
    if (!l->present(std::move(show))) fail("Another full-screen ad is showing");
}

void InterstitialAd::load(const std::string& unit, const AdRequest&, LoadCallback cb) {
    Log::info("test ads: interstitial request for " + unit);
    loadAd<InterstitialAd>(unit, std::move(cb));
}

void RewardedAd::load(const std::string& unit, const AdRequest&, LoadCallback cb) {
    Log::info("test ads: rewarded request for " + unit);
    loadAd<RewardedAd>(unit, std::move(cb));
}

void AppOpenAd::load(const std::string& unit, const AdRequest&, LoadCallback cb) {
    Log::info("test ads: app open request for " + unit);
    loadAd<AppOpenAd>(unit, std::move(cb));
}

void RewardedAd::show(std::function<void(const Reward&)> earned) {
    // An empty earned must stay empty: wrapped in a lambda it would pass the test in
    // showFullScreen and then be called. Otherwise it receives the default Reward, 1 "coins".
    showFullScreen(true, earned ? std::function<void()>([earned] { earned(Reward{}); }) : nullptr);
}

const char* appStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

void AppStateEventNotifier::subscribe(const Object* owner, std::function<void(AppState)> fn) {
    // Both listeners are registered under the same owner, which is the only key unsubscribe has to
    // remove them by.
    Device::addForegroundListener(owner, [fn] { fn(AppState::Foreground); });
    Device::addBackgroundListener(owner, [fn] { fn(AppState::Background); });
}

void AppStateEventNotifier::unsubscribe(const Object* owner) { Device::removeListeners(owner); }

}  // namespace gr::ads
