#pragma once
// How the simulated ad networks behave: how often a load fills, how long a load
// takes, how long an ad runs, and which faults to play out. Read from "ads.json"
// in the data folder and from the --ads flag (the flag wins); by default every
// load fills after a short latency and nothing fails.
//
//   ads.json:  {"fill": 1.0, "latency": 0.5, "length": 5, "fail": ["load", "show"]}
//   --ads:     "fill=0.5,latency=1,length=3,fail=load+show+early+repeat+late+init"
//
// Fault kinds: load (every load reports an error), show (showing fails to open),
// early (the viewer closes the ad halfway: no reward), repeat (every callback
// arrives twice), late (the reward of a rewarded ad arrives after its close),
// init (the second network's initialisation fails).
#include <string>

namespace gr::ads {

struct AdSettings {
    double fill = 1.0;     // share of loads that fill, 0..1
    double latency = 0.5;  // seconds a load takes (real time: ads do not pause with the game)
    double length = 5.0;   // seconds an ad runs
    bool failLoad = false, failShow = false, closeEarly = false, repeatCallbacks = false, lateReward = false,
         failInit = false;

    // The settings every network reads; tests may assign it.
    static AdSettings& current();
    // Applies "key=value,..." over `into`; false and a reason for a bad entry.
    static bool parseFlag(const std::string& text, AdSettings& into, std::string& error);
    // Applies a settings file over `into`; a missing file is not an error.
    static bool loadFile(const std::string& path, AdSettings& into, std::string& error);
    // Start-up: the file in the data folder, then the flag. Errors are logged and
    // leave the defaults in place for what was bad.
    static void configure(const std::string& dataDir, const std::string& flag);
};

}  // namespace gr::ads
