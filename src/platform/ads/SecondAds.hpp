#pragma once
// The simulated second ads network: initialise with a game id, then load and
// show named placements (a full-screen video and a rewarded video). Listeners are
// called on the main loop (AdLoop), with the placement name.
#include <functional>
#include <string>

namespace gr::ads {

enum class ShowCompletionState { Completed, Skipped, Unknown };

struct SecondInitListener {
    std::function<void()> onInitializationComplete;
    std::function<void(const std::string& message)> onInitializationFailed;
};
struct SecondLoadListener {
    std::function<void(const std::string& placement)> onAdLoaded;
    std::function<void(const std::string& placement, const std::string& message)> onFailedToLoad;
};
struct SecondShowListener {
    std::function<void(const std::string& placement, const std::string& message)> onShowFailure;
    std::function<void(const std::string& placement)> onShowStart;
    std::function<void(const std::string& placement)> onShowClick;
    std::function<void(const std::string& placement, ShowCompletionState state)> onShowComplete;
};

class SecondAds {
public:
    static void initialize(const std::string& gameId, bool testMode, SecondInitListener listener);
    static bool isInitialized();
    static void load(const std::string& placement, SecondLoadListener listener);
    // Shows a loaded placement; a placement is spent by its show and must be loaded again.
    static void show(const std::string& placement, SecondShowListener listener);
    static bool isLoaded(const std::string& placement);
};

}  // namespace gr::ads
