/*
 * Holds the one set of ad settings the simulated networks read, and fills it from a JSON file and
 * a command-line flag. configure applies the file first and the flag second to the same object, so
 * a number given in both ends up as the flag has it. Each source is parsed into a copy that
 * replaces the target only when every entry is good, so one bad entry discards that whole source.
 * Both share the same range check and the same fault names.
 */
#include "platform/ads/AdSettings.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.hpp"

namespace gr::ads {

namespace {

// Switches fault flags on and never off: "none" and an empty kind are accepted but leave earlier
// flags as they are, so "load+none" still fails loads.
bool setFault(const std::string& kind, AdSettings& s, std::string& error) {
    if (kind == "load") s.failLoad = true;
    else if (kind == "show") s.failShow = true;
    else if (kind == "early") s.closeEarly = true;
    else if (kind == "repeat") s.repeatCallbacks = true;
    else if (kind == "late") s.lateReward = true;
    else if (kind == "init") s.failInit = true;
    else if (kind == "all") s.failLoad = s.failShow = s.closeEarly = s.repeatCallbacks = s.lateReward = s.failInit = true;
    else if (kind == "none" || kind.empty()) {}
    else {
        error = "unknown fault \"" + kind + "\" (load, show, early, repeat, late, init, all, none)";
        return false;
    }
    return true;
}

bool number(const std::string& key, const std::string& text, double lo, double hi, double& out, std::string& error) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, because strtod then stops on the terminating zero as if
    // all had been read. Trailing characters fail, as in "5s", and writing the range test as a
    // negation also rejects "nan". On failure out keeps its value.
    if (text.empty() || !end || *end != 0 || !(v >= lo && v <= hi)) {
        std::ostringstream m;
        m << key << ": expected a number from " << lo << " to " << hi << ", got \"" << text << "\"";
        error = m.str();
        return false;
    }
    out = v;
    return true;
}

}  // namespace

AdSettings& AdSettings::current() {
    static AdSettings settings;
    return settings;
}

bool AdSettings::parseFlag(const std::string& text, AdSettings& into, std::string& error) {
    AdSettings s = into;
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        // Stray commas are harmless: "fill=1,,length=3," holds two entries.
        if (entry.empty()) continue;
        auto eq = entry.find('=');
        if (eq == std::string::npos) {
            error = "\"" + entry + "\": expected key=value";
            return false;
        }
        // Splits at the first '=', so any later one belongs to the value. A repeated key takes its
        // last value.
        std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
        bool ok = true;
        if (key == "fill") ok = number(key, value, 0, 1, s.fill, error);
        else if (key == "latency") ok = number(key, value, 0, 600, s.latency, error);
        else if (key == "length") ok = number(key, value, 0.1, 600, s.length, error);
        else if (key == "fail") {
            std::stringstream kinds(value);
            std::string kind;
            while (ok && std::getline(kinds, kind, '+')) ok = setFault(kind, s, error);
        } else {
            error = "unknown setting \"" + key + "\" (fill, latency, length, fail)";
            return false;
        }
        if (!ok) return false;
    }
    into = s;
    return true;
}

bool AdSettings::loadFile(const std::string& path, AdSettings& into, std::string& error) {
    std::ifstream f(path);
    // into stays untouched, so the settings in force before the call still apply.
    if (!f) return true;
    // The false turns exceptions off; a syntax error comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    AdSettings s = into;
    auto num = [&](const char* key, double lo, double hi, double& out) {
        if (!doc.contains(key)) return true;
        if (!doc[key].is_number()) {
            error = path + ": " + key + ": expected a number";
            return false;
        }
        // Goes through text to reuse the range check, and to_string keeps six decimals: 0.12345678
        // is stored as 0.123457.
        return number(path + ": " + key, std::to_string(doc[key].get<double>()), lo, hi, out, error);
    };
    if (!num("fill", 0, 1, s.fill) || !num("latency", 0, 600, s.latency) || !num("length", 0.1, 600, s.length))
        return false;
    if (doc.contains("fail")) {
        if (!doc["fail"].is_array()) {
            error = path + ": fail: expected a list of fault kinds";
            return false;
        }
        for (auto& k : doc["fail"]) {
            if (!k.is_string() || !setFault(k.get<std::string>(), s, error)) {
                // setFault gives its own reason, so an empty one means the element was not a
                // string. This relies on the caller passing error in empty, as configure does.
                if (error.empty()) error = "expected a text";
                error = path + ": fail: " + error;
                return false;
            }
        }
    }
    // A misspelt key fails the file instead of being ignored; "comment" is the one extra key
    // allowed, and its value is not read.
    for (auto& [key, v] : doc.items())
        if (key != "fill" && key != "latency" && key != "length" && key != "fail" && key != "comment") {
            error = path + ": unknown setting \"" + key + "\"";
            return false;
        }
    into = s;
    return true;
}

void AdSettings::configure(const std::string& dataDir, const std::string& flag) {
    AdSettings& s = current();
    std::string error;
    if (!dataDir.empty() && !loadFile(dataDir + "/ads.json", s, error)) Log::error("ad settings: " + error);
    // Drops the file's message so that the flag starts with an empty reason.
    error.clear();
    if (!flag.empty() && !parseFlag(flag, s, error)) Log::error("--ads: " + error);
}

}  // namespace gr::ads
