/*
 * Reads animation controllers from JSON into plain structs, answers lookups on them and keeps the
 * loaded ones by name. A request goes from AnimationLibrary::get past the cache and the set of
 * failed names to the file, then down through parseController, parseState and parseTrack, which
 * fill the structs as they go. The parsers stop at the first problem with a message, and get drops
 * the half-filled controller, so what it hands out has had its states, transitions and parameters
 * checked. Sampling a track relies on the sorting done while parsing.
 */
#include "platform/render/AnimatorController.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/AssetPath.hpp"
#include "platform/Log.hpp"

namespace gr {
namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

Vec3 AnimTrack::at(float t, bool smooth) const {
    if (keys.empty()) return {};
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // Two keys may share a time to make a jump: at exactly that time the earlier one is
            // returned, and just after it the blend starts from the later one.
            float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            if (smooth) k = k * k * (3 - 2 * k);
            Vec3 a = keys[i - 1].second, b = keys[i].second;
            return a + (b - a) * k;
        }
    return keys.back().second;
}

// The pointer goes into the states vector, so adding states or destroying the controller
// invalidates it. If a name is repeated, the first state wins.
const AnimState* AnimatorController::state(const std::string& n) const {
    for (const AnimState& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

bool AnimatorController::hasParameter(const std::string& n) const {
    for (auto& p : parameters)
        if (p.first == n) return true;
    return false;
}

namespace {

template <class J>
bool parseTrack(const std::string& kind, const J& v, AnimTrack& out, std::string& err) {
    // The kind is settled first because it decides how the values below are read.
    if (kind == "position") out.kind = AnimTrack::Kind::Position;
    else if (kind == "scale") out.kind = AnimTrack::Kind::Scale;
    else if (kind == "rotation") out.kind = AnimTrack::Kind::Rotation;
    else if (kind == "alpha") out.kind = AnimTrack::Kind::Alpha;
    else {
        err = "unknown track (position, scale, rotation or alpha)";
        return false;
    }
    if (!v.is_array() || v.empty()) {
        err = "expected [[time, value], ...]";
        return false;
    }
    for (auto& k : v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            err = "expected [[time, value], ...]";
            return false;
        }
        float t = k[0].template get<float>();
        const auto& val = k[1];
        Vec3 x;
        if (val.is_number()) {
            float f = val.template get<float>();
            // A single number: uniform scale, a turn about z, an alpha.
            if (out.kind == AnimTrack::Kind::Scale) x = {f, f, f};
            else if (out.kind == AnimTrack::Kind::Rotation) x = {0, 0, f};
            else if (out.kind == AnimTrack::Kind::Position) {
                err = "a position is [x, y] or [x, y, z]";
                return false;
            } else x = {f, 0, 0};
        } else if (val.is_array() && (val.size() == 2 || val.size() == 3) && out.kind != AnimTrack::Kind::Alpha &&
                   std::all_of(val.begin(), val.end(), [](auto& e) { return e.is_number(); })) {
            // A left-out z is neutral: [2, 3] becomes (2, 3, 1) for a scale but (2, 3, 0) for a
            // position or rotation.
            float z = val.size() == 3 ? val[2].template get<float>() : (out.kind == AnimTrack::Kind::Scale ? 1.0f : 0.0f);
            x = {val[0].template get<float>(), val[1].template get<float>(), z};
        } else {
            // An alpha given as a list ends here too, since an alpha is a single number.
            err = "bad value at time " + std::to_string(t);
            return false;
        }
        out.keys.push_back({t, x});
    }
    // Keys may be written in any order. Sorting lets at() walk them and makes back() the latest
    // time, which parseState needs for the length; being stable, it keeps the written order of
    // keys that share a time, and so the direction of a jump.
    std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return true;
}

template <class J>
bool parseState(const std::string& name, const J& s, AnimState& st, std::string& error) {
    st.name = name;
    // Returns false so that a check can set the message and leave in one statement.
    auto fail = [&](const std::string& key, const std::string& what) {
        error = "state \"" + name + "\", \"" + key + "\": " + what;
        return false;
    };
    if (!s.is_object()) return fail("", "a state is an object");
    bool hasLength = false;
    for (auto& [k, v] : s.items()) {
        if (k == "frames") {
            if (!v.is_array()) return fail(k, "expected a list of sprite names");
            for (auto& f : v) {
                if (!f.is_string()) return fail(k, "expected a list of sprite names");
                st.frames.push_back(f.template get<std::string>());
            }
        } else if (k == "fps") {
            // Zero is refused because the derived length below divides by fps.
            if (!v.is_number() || v.template get<float>() <= 0) return fail(k, "expected a number above 0");
            st.fps = v.template get<float>();
        } else if (k == "loop") {
            if (!v.is_boolean()) return fail(k, "expected true or false");
            st.loop = v.template get<bool>();
        } else if (k == "length") {
            if (!v.is_number() || v.template get<float>() < 0) return fail(k, "expected a number of seconds");
            st.length = v.template get<float>();
            hasLength = true;
        } else if (k == "absolute") {
            if (!v.is_boolean()) return fail(k, "expected true or false");
            st.absolute = v.template get<bool>();
        } else if (k == "ease") {
            std::string e = v.is_string() ? v.template get<std::string>() : "";
            if (e != "linear" && e != "smooth") return fail(k, "expected \"linear\" or \"smooth\"");
            st.smooth = e == "smooth";
        } else if (k == "keys") {
            if (!v.is_object()) return fail(k, "expected {\"position\": [...], ...}");
            for (auto& [tk, tv] : v.items()) {
                AnimTrack tr;
                std::string err;
                if (!parseTrack(tk, tv, tr, err)) return fail("keys." + tk, err);
                st.tracks.push_back(std::move(tr));
            }
        } else if (k == "comment") {
        } else {
            // Unknown names are errors, so a misspelt field is reported instead of being ignored;
            // "comment" is the one name that is accepted and skipped.
            return fail(k, "unknown field");
        }
    }
    // Worked out after the loop, since fps may be written after frames. Six frames at 10 fps last
    // 0.6 s; a track whose last key is at 0.8 s stretches the state to 0.8 s. back() is valid
    // because parseTrack refuses an empty list. With neither frames nor keys the length is 0.
    if (!hasLength) {
        float len = st.frames.empty() ? 0.0f : float(st.frames.size()) / st.fps;
        for (auto& tr : st.tracks) len = std::max(len, tr.keys.back().first);
        st.length = len;
    }
    return true;
}

template <class J>
bool parseController(const J& j, AnimatorController& c, std::string& error) {
    auto fail = [&](const std::string& key, const std::string& what) {
        error = "\"" + key + "\": " + what;
        return false;
    };
    if (!j.is_object()) return fail("", "a controller is a JSON object");
    for (auto& [k, v] : j.items()) {
        if (k == "parameters") {
            if (!v.is_object()) return fail(k, "expected {\"name\": false, ...}");
            for (auto& [pn, pv] : v.items()) {
                if (!pv.is_boolean()) return fail(k + "." + pn, "parameters are booleans");
                c.parameters.push_back({pn, pv.template get<bool>()});
            }
        } else if (k == "states") {
            if (!v.is_object() || v.empty()) return fail(k, "expected {\"state\": {...}, ...}");
            for (auto& [sn, sv] : v.items()) {
                AnimState st;
                // parseState has already put the state and key into error, so it is passed up
                // unchanged.
                if (!parseState(sn, sv, st, error)) return false;
                c.states.push_back(std::move(st));
            }
        } else if (k == "transitions") {
            if (!v.is_array()) return fail(k, "expected a list");
            for (auto& t : v) {
                if (!t.is_object()) return fail(k, "a transition is an object");
                AnimTransition tr;
                for (auto& [tk, tv] : t.items()) {
                    if (tk == "from" || tk == "to") {
                        if (!tv.is_string()) return fail(k + "." + tk, "expected a state name");
                        (tk == "from" ? tr.from : tr.to) = tv.template get<std::string>();
                    } else if (tk == "when") {
                        if (!tv.is_object()) return fail(k + ".when", "expected {\"parameter\": true, ...}");
                        for (auto& [pn, pv] : tv.items()) {
                            if (!pv.is_boolean()) return fail(k + ".when." + pn, "expected true or false");
                            tr.when.push_back({pn, pv.template get<bool>()});
                        }
                    } else if (tk == "atEnd" || tk == "toSelf") {
                        if (!tv.is_boolean()) return fail(k + "." + tk, "expected true or false");
                        (tk == "atEnd" ? tr.atEnd : tr.toSelf) = tv.template get<bool>();
                    } else {
                        return fail(k + "." + tk, "unknown field");
                    }
                }
                c.transitions.push_back(std::move(tr));
            }
        } else if (k == "defaultState") {
            if (!v.is_string()) return fail(k, "expected a state name");
            c.defaultState = v.template get<std::string>();
        } else if (k == "unscaledTime") {
            if (!v.is_boolean()) return fail(k, "expected true or false");
            c.unscaledTime = v.template get<bool>();
        } else if (k == "comment") {
        } else {
            return fail(k, "unknown field");
        }
    }
    // References are checked only once the whole object is read, because transitions and
    // defaultState may be written before the states and parameters they name.
    if (c.states.empty()) return fail("states", "a controller needs at least one state");
    // The ordered JSON type keeps the written order, so front() is the first state in the file.
    if (c.defaultState.empty()) c.defaultState = c.states.front().name;
    if (!c.state(c.defaultState)) return fail("defaultState", "no state \"" + c.defaultState + "\"");
    for (auto& t : c.transitions) {
        // "any" is special only as a source; a target has to be the name of a listed state.
        if (t.from != "any" && !c.state(t.from)) return fail("transitions", "no state \"" + t.from + "\"");
        if (!c.state(t.to)) return fail("transitions", "no state \"" + t.to + "\"");
        for (auto& w : t.when)
            if (!c.hasParameter(w.first)) return fail("transitions", "no parameter \"" + w.first + "\"");
        // With neither, nothing would say when to take the transition. An empty "when" is accepted
        // together with atEnd.
        if (t.when.empty() && !t.atEnd) return fail("transitions", "a transition needs \"when\" or \"atEnd\"");
    }
    return true;
}

}  // namespace

// Appends to the lists in out and can leave them partly filled on failure, so pass a fresh
// controller and discard it on false. The name is not set here; AnimationLibrary::get sets it
// itself.
bool parseAnimatorController(const ojson& j, AnimatorController& out, std::string& error) {
    return parseController(j, out, error);
}

// An empty result means not found; get and exists both rely on that.
std::string AnimationLibrary::fileFor(const std::string& name) const {
    return resolveAsset(roots_, "animations", name + ".json");
}

// A name is read at most once, whether it loads or fails, so a file added after a failure is not
// noticed by this library. Later callers share the same controller. The containers change without
// a lock, so calls must not overlap between threads.
std::shared_ptr<const AnimatorController> AnimationLibrary::get(const std::string& name, const std::string& askedBy) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (bad_.count(name)) return nullptr;
    auto fail = [&](const std::string& file, const std::string& why) -> std::shared_ptr<const AnimatorController> {
        bad_.insert(name);
        Log::error("animation \"" + name + "\" (" + file + ") " + why +
                   (askedBy.empty() ? "" : ", asked for by " + askedBy));
        return nullptr;
    };
    std::string file = fileFor(name);
    if (file.empty()) return fail("animations/" + name + ".json", "not found");
    std::ifstream in(file);
    ojson j;
    try {
        // The last two arguments make the parser throw on bad input and skip comments in the file.
        // A file that cannot be opened reads as empty, which throws as well and is reported below.
        j = ojson::parse(in, nullptr, true, true);
    } catch (const std::exception& e) {
        return fail(file, std::string("is not JSON: ") + e.what());
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    std::string err;
    if (!parseController(j, *c, err)) return fail(file, err);
    // Stored only after parsing succeeds, so a rejected controller never reaches the cache.
    cache_[name] = c;
    return c;
}

}  // namespace gr
