#pragma once
// The simulated mobile ads network: request configuration, initialisation,
// interstitial, rewarded and app-open ads, and the app foreground notifier.
// Loads finish after the configured latency with an ad or an error; every
// callback arrives on the main loop (AdLoop). A destroyed ad raises nothing more.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gr {
class Object;
}

namespace gr::ads {

struct AdError {
    std::string message;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

struct AdRequest {};

struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDeviceIds;
};

class MobileAds {
public:
    static void setRequestConfiguration(const RequestConfiguration& config);
    static const RequestConfiguration& requestConfiguration();
    // Callbacks always come on the main loop here; the switch is kept for what the game asked.
    static void setRaiseAdEventsOnMainThread(bool on);
    static bool raiseAdEventsOnMainThread();
    static void initialize(std::function<void()> done);
    static const char* emulatorDeviceId() { return "EMULATOR"; }
};

// What every full-screen ad of this network shares.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    bool canShowAd() const { return !shown_ && !destroyed_; }
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    std::string responseInfo() const;
    const std::string& adUnitId() const { return unit_; }

    std::function<void(long long valueMicros, const std::string& currency)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

protected:
    FullScreenAd(std::string unit, std::string format) : unit_(std::move(unit)), format_(std::move(format)) {}
    void showFullScreen(bool rewarded, std::function<void()> earned);

    std::string unit_, format_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void show() { showFullScreen(false, nullptr); }
    explicit InterstitialAd(std::string unit) : FullScreenAd(std::move(unit), "Interstitial") {}
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // `earned` runs once when the video has run to its end.
    void show(std::function<void(const Reward&)> earned);
    explicit RewardedAd(std::string unit) : FullScreenAd(std::move(unit), "Rewarded video") {}
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void show() { showFullScreen(false, nullptr); }
    explicit AppOpenAd(std::string unit) : FullScreenAd(std::move(unit), "App open ad") {}
};

enum class AppState { Background, Foreground };
const char* appStateName(AppState s);  // "Background", "Foreground"

// The app leaving and regaining the foreground (the device's own events).
class AppStateEventNotifier {
public:
    static void subscribe(const Object* owner, std::function<void(AppState)> fn);
    static void unsubscribe(const Object* owner);
};

}  // namespace gr::ads
