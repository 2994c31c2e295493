/*
 * Turns particle-effect JSON into a ParticleEffect, keeps the files it has read by name, and draws
 * the built-in particle pictures. parseParticleEffect walks the keys of the object and hands the
 * values to a Reader; the first failure writes the caller's error string and ends the parse. The
 * library checks a file by parsing it into a throwaway effect but stores the raw JSON, so a caller
 * can merge its own changes before parsing for real. Curves and gradients are sorted by time while
 * being read, and their at() lookups depend on that order. Pictures are made on first use for each
 * name and size, then reused.
 */
#include "platform/render/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/AssetPath.hpp"
#include "platform/FieldJson.hpp"
#include "platform/Log.hpp"

namespace gr {
namespace fs = std::filesystem;
using nlohmann::json;

// Holds the end values outside the keyed span and interpolates inside it. With keys (0, 1) and
// (0.5, 3), t = 0.25 gives k = 0.5 and a result of 2, while t = 0.8 is past the last key and gives
// 3. Keys must be sorted by time, because the scan stops at the first key that is not before t.
float Curve::at(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            // Two keys at the same time make a step: at exactly that time the earlier key's value
            // is returned, and just after it the blend starts from the later key's value.
            float span = keys[i].first - keys[i - 1].first;
            float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * k;
        }
    return keys.back().second;
}

// Same search as Curve::at, blending colours. A gradient with a single key gives that colour at
// every t, which is how a plain colour in the file is stored.
Color Gradient::at(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            return Color::lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1.0f);
        }
    return keys.back().second;
}

namespace {

// Checks and converts one JSON value at a time. A failing check returns through fail(), so callers
// can pass the false straight up. The message goes into the caller's string by reference and
// outlives the Reader.
struct Reader {
    std::string& error;
    bool ok = true;

    // Only the first failure sets the message; later calls just return false. So for a curve key
    // [["a", 1]] number() reports "expected a number", and the broader text curve() then passes
    // for the same value does not replace it.
    bool fail(const std::string& key, const std::string& what) {
        if (ok) error = "\"" + key + "\": " + what;
        ok = false;
        return false;
    }
    bool number(const json& v, const std::string& key, float& out) {
        std::string err;
        // The JSON type is tested first, so a string or boolean is refused whatever readField
        // would make of it. Its own error text and the callback are dropped in favour of the fixed
        // message.
        if (!v.is_number() || !readField(FieldPtr(&out), v, err, [](int, const std::string&) {}))
            return fail(key, "expected a number");
        return true;
    }
    bool integer(const json& v, const std::string& key, int& out) {
        std::string err;
        // A number written with a decimal point, such as 3.0, is stored by the JSON library as
        // floating point and is refused here.
        if (!v.is_number_integer() || !readField(FieldPtr(&out), v, err, [](int, const std::string&) {}))
            return fail(key, "expected a whole number");
        return true;
    }
    bool boolean(const json& v, const std::string& key, bool& out) {
        if (!v.is_boolean()) return fail(key, "expected true or false");
        out = v.get<bool>();
        return true;
    }
    bool text(const json& v, const std::string& key, std::string& out) {
        if (!v.is_string()) return fail(key, "expected a text");
        out = v.get<std::string>();
        return true;
    }
    bool range(const json& v, const std::string& key, Range& out) {
        if (v.is_number()) {
            // Equal ends make Range::pick return the value without drawing a random number.
            out.min = out.max = v.get<float>();
            return true;
        }
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = {v[0].get<float>(), v[1].get<float>()};
            // [5, 2] is taken as 2 to 5. Left unswapped, Range::pick would return 5 every time,
            // since it only draws when max is above min.
            if (out.max < out.min) std::swap(out.min, out.max);
            return true;
        }
        return fail(key, "expected a number or [min, max]");
    }
    bool vec2(const json& v, const std::string& key, Vec2& out) {
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = {v[0].get<float>(), v[1].get<float>()};
            return true;
        }
        return fail(key, "expected [x, y]");
    }
    bool color(const json& v, const std::string& key, Color& out) {
        std::string err;
        if (readField(FieldPtr(&out), v, err, [](int, const std::string&) {})) return true;
        return fail(key, "expected a colour (\"#rrggbb(aa)\" or [r, g, b(, a)])");
    }
    // Tests the form only: any string passes, and color() decides later whether it really names a
    // colour. A list needs three or four plain numbers, so a pair of colours or a list of [t,
    // colour] keys is not mistaken for a single colour.
    static bool isColor(const json& v) {
        if (v.is_string()) return true;
        if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
        return std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
    }
    bool curve(const json& v, const std::string& key, Curve& out) {
        out.keys.clear();
        if (v.is_number()) {
            // A constant becomes a single key, which Curve::at returns for every t.
            out.keys.push_back({0, v.get<float>()});
            return true;
        }
        if (!v.is_array() || v.empty()) return fail(key, "expected a number or [[t, value], ...]");
        // at() scans the keys in order, so this cap also bounds the cost of one lookup.
        if (v.size() > kMaxCurveKeys) return fail(key, "has " + std::to_string(v.size()) + " keys, at most " +
                                                           std::to_string(kMaxCurveKeys) + " are allowed");
        for (auto& k : v) {
            float t = 0, value = 0;
            if (!k.is_array() || k.size() != 2 || !number(k[0], key, t) || !number(k[1], key, value))
                return fail(key, "expected [[t, value], ...]");
            out.keys.push_back({t, value});
        }
        // The sort is stable so that two keys at the same time keep their file order; swapping
        // them would reverse the step they describe.
        std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        return true;
    }
    bool gradient(const json& v, const std::string& key, Gradient& out) {
        out.keys.clear();
        if (isColor(v)) {
            Color c;
            if (!color(v, key, c)) return false;
            out.keys.push_back({0, c});
            return true;
        }
        if (!v.is_array() || v.empty()) return fail(key, "expected a colour or [[t, colour], ...]");
        if (v.size() > kMaxCurveKeys) return fail(key, "has " + std::to_string(v.size()) + " keys, at most " +
                                                           std::to_string(kMaxCurveKeys) + " are allowed");
        for (auto& k : v) {
            Color c;
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !color(k[1], key, c))
                return fail(key, "expected [[t, colour], ...]");
            out.keys.push_back({k[0].get<float>(), c});
        }
        // Gradient::at needs ascending times, and a stable sort keeps the written order of keys
        // that share a time.
        std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        return true;
    }
};

// Writes only the fields it finds, leaving the rest of e as it was. Fields are not checked against
// the shape type: a radius given for a box is stored, and emission simply doesn't read it. Errors
// name the nested key, for example "shape.angle".
bool parseShape(const json& j, ParticleEffect& e, Reader& r) {
    if (!j.is_object()) return r.fail("shape", "expected an object");
    for (auto& [k, v] : j.items()) {
        std::string key = "shape." + k;
        if (k == "type") {
            std::string t;
            if (!r.text(v, key, t)) return false;
            if (t == "point") e.shape = EmitShape::Point;
            else if (t == "circle") e.shape = EmitShape::Circle;
            else if (t == "cone") e.shape = EmitShape::Cone;
            else if (t == "box") e.shape = EmitShape::Box;
            else return r.fail(key, "expected point, circle, cone or box");
        } else if (k == "radius") {
            if (!r.number(v, key, e.radius)) return false;
        } else if (k == "angle") {
            if (!r.number(v, key, e.angle)) return false;
        } else if (k == "arc") {
            if (!r.number(v, key, e.arc)) return false;
        } else if (k == "direction") {
            if (!r.number(v, key, e.direction)) return false;
        } else if (k == "size") {
            if (!r.vec2(v, key, e.boxSize)) return false;
        } else if (k == "offset") {
            if (!r.vec2(v, key, e.offset)) return false;
        } else if (k == "fromEdge") {
            if (!r.boolean(v, key, e.fromEdge)) return false;
        } else if (k == "randomDirection") {
            if (!r.boolean(v, key, e.randomDirection)) return false;
        } else if (k == "turn") {
            if (!r.number(v, key, e.turn)) return false;
        } else {
            return r.fail(key, "unknown field");
        }
    }
    return true;
}

// Reads the steady rate and the list of bursts. A key it doesn't know is an error, so a misspelt
// field is reported instead of silently ignored.
bool parseEmission(const json& j, ParticleEffect& e, Reader& r) {
    if (!j.is_object()) return r.fail("emission", "expected an object");
    for (auto& [k, v] : j.items()) {
        std::string key = "emission." + k;
        if (k == "rate") {
            if (!r.number(v, key, e.rate)) return false;
        } else if (k == "bursts") {
            if (!v.is_array()) return r.fail(key, "expected a list of bursts");
            // The list in the file replaces whatever e held; it does not add to it.
            e.bursts.clear();
            for (auto& b : v) {
                if (!b.is_object()) return r.fail(key, "expected {\"time\": t, \"count\": n}");
                // Starts from the defaults, so {"time": 1} alone means one burst of 10 particles
                // one second into the cycle.
                Burst burst;
                for (auto& [bk, bv] : b.items()) {
                    std::string bkey = key + "." + bk;
                    if (bk == "time") {
                        if (!r.number(bv, bkey, burst.time)) return false;
                    } else if (bk == "count") {
                        if (!r.range(bv, bkey, burst.count)) return false;
                    } else if (bk == "cycles") {
                        if (!r.integer(bv, bkey, burst.cycles)) return false;
                    } else if (bk == "interval") {
                        if (!r.number(bv, bkey, burst.interval)) return false;
                    } else {
                        return r.fail(bkey, "unknown field");
                    }
                }
                e.bursts.push_back(burst);
            }
        } else {
            return r.fail(key, "unknown field");
        }
    }
    return true;
}

}  // namespace

// Only keys present in j are written, so pass a freshly made ParticleEffect to get the defaults
// for the rest. Parsing stops at the first bad key and leaves e partly filled; the caller has to
// discard it when the result is false.
bool parseParticleEffect(const json& j, ParticleEffect& e, std::string& error) {
    Reader r{error};
    if (!j.is_object()) return r.fail("", "an effect is a JSON object");
    for (auto& [k, v] : j.items()) {
        bool ok = true;
        if (k == "duration") ok = r.number(v, k, e.duration);
        else if (k == "looping") ok = r.boolean(v, k, e.looping);
        else if (k == "prewarm") ok = r.boolean(v, k, e.prewarm);
        else if (k == "startDelay") ok = r.range(v, k, e.startDelay);
        else if (k == "unscaledTime") ok = r.boolean(v, k, e.unscaledTime);
        else if (k == "maxParticles") ok = r.integer(v, k, e.maxParticles);
        else if (k == "simulationSpace") {
            std::string s;
            ok = r.text(v, k, s);
            if (ok && s != "world" && s != "local") ok = r.fail(k, "expected \"world\" or \"local\"");
            e.worldSpace = s == "world";
        } else if (k == "emission") ok = parseEmission(v, e, r);
        else if (k == "shape") ok = parseShape(v, e, r);
        else if (k == "lifetime") ok = r.range(v, k, e.lifetime);
        else if (k == "speed") ok = r.range(v, k, e.speed);
        else if (k == "size") ok = r.range(v, k, e.size);
        else if (k == "rotation") ok = r.range(v, k, e.rotation);
        else if (k == "angularVelocity") ok = r.range(v, k, e.angularVelocity);
        else if (k == "startColor") {
            // A single colour is stored as both ends of the blend, so every particle gets it
            // whatever the random factor. Two colours give each particle a random mix of them.
            e.startColorMode = StartColorMode::Between;
            e.startColors.clear();
            if (Reader::isColor(v)) {
                Color c;
                ok = r.color(v, k, c);
                e.startColors = {c, c};
            } else if (v.is_array() && v.size() == 2) {
                Color a, b;
                ok = r.color(v[0], k, a) && r.color(v[1], k, b);
                e.startColors = {a, b};
            } else {
                ok = r.fail(k, "expected a colour or [colour, colour]");
            }
        } else if (k == "startColors") {
            // The JSON object iterates its keys in sorted order, so when a file has both
            // "startColor" and "startColors", this branch runs later and its list and mode win.
            e.startColorMode = StartColorMode::Pick;
            e.startColors.clear();
            if (!v.is_array() || v.empty()) ok = r.fail(k, "expected a list of colours");
            else
                for (auto& c : v) {
                    Color col;
                    // The assignment inside the condition carries the failure out to the common
                    // check below the chain; the break keeps a later good colour from overwriting
                    // it with true.
                    if (!(ok = r.color(c, k, col))) break;
                    e.startColors.push_back(col);
                }
        } else if (k == "gravity") ok = r.vec2(v, k, e.gravity);
        else if (k == "drag") ok = r.number(v, k, e.drag);
        else if (k == "colorOverLife") ok = r.gradient(v, k, e.colorOverLife);
        else if (k == "sizeOverLife") ok = r.curve(v, k, e.sizeOverLife);
        else if (k == "speedOverLife") ok = r.curve(v, k, e.speedOverLife);
        else if (k == "alignToVelocity") ok = r.boolean(v, k, e.alignToVelocity);
        else if (k == "stretch") ok = r.number(v, k, e.stretch);
        else if (k == "wobble") ok = r.number(v, k, e.wobble);
        else if (k == "wobbleFrequency") ok = r.number(v, k, e.wobbleFrequency);
        else if (k == "twinkle") ok = r.number(v, k, e.twinkle);
        else if (k == "sprite") {
            std::string s;
            ok = r.text(v, k, s);
            // Replaces the list with one name. If "sprites" is present too, it sorts after
            // "sprite" and replaces this in turn.
            e.sprites = {s};
        } else if (k == "sprites") {
            e.sprites.clear();
            if (!v.is_array() || v.empty()) ok = r.fail(k, "expected a list of sprite names");
            else
                for (auto& s : v) {
                    std::string name;
                    if (!(ok = r.text(s, k, name))) break;
                    e.sprites.push_back(name);
                }
        } else if (k == "texture") {
            ok = r.text(v, k, e.texture);
            // Checked here because builtinParticleImage reports nothing for a name it doesn't know
            // and would give an empty picture.
            if (ok && !isBuiltinParticleImage(e.texture))
                ok = r.fail(k, "expected soft, disc, ring, spark, streak or square");
        } else if (k == "blend") {
            std::string s;
            ok = r.text(v, k, s);
            if (ok && s != "alpha" && s != "additive") ok = r.fail(k, "expected \"alpha\" or \"additive\"");
            e.blend = s == "additive" ? BlendMode::Additive : BlendMode::Alpha;
        } else if (k == "subEmitters") {
            e.subEmitters.clear();
            // ParticleSystem keeps a separate trail remainder for only three sub-emitters per
            // particle, hence the limit. A value that is not a list also fails here, and the ok
            // test in the loop then keeps it from being indexed.
            if (!v.is_array() || v.size() > 3) ok = r.fail(k, "expected a list of at most three sub-emitters");
            for (std::size_t i = 0; ok && i < v.size(); ++i) {
                const auto& se = v[i];
                std::string key = k + "[" + std::to_string(i) + "]";
                if (!se.is_object()) {
                    ok = r.fail(key, "expected {\"effect\": name, \"on\": \"death\" or \"trail\"}");
                    break;
                }
                ParticleEffect::Sub sub;
                for (auto& [sk, sv] : se.items()) {
                    std::string skey = key + "." + sk;
                    if (sk == "effect") ok = r.text(sv, skey, sub.effect);
                    else if (sk == "on") {
                        std::string on;
                        ok = r.text(sv, skey, on);
                        if (ok && on != "death" && on != "trail") ok = r.fail(skey, "expected \"death\" or \"trail\"");
                        sub.onDeath = on == "death";
                    } else if (sk == "count") ok = r.range(sv, skey, sub.count);
                    else if (sk == "rate") ok = r.number(sv, skey, sub.rate);
                    else if (sk == "inheritColor") ok = r.boolean(sv, skey, sub.inheritColor);
                    else ok = r.fail(skey, "unknown field");
                    if (!ok) break;
                }
                // Leaving "effect" out and giving it as "" end up the same and are both refused,
                // since there would be nothing to look up.
                if (ok && sub.effect.empty()) ok = r.fail(key + ".effect", "names the effect to emit");
                e.subEmitters.push_back(sub);
            }
        } else if (k == "comment") {
            // free text for whoever edits the file
        } else {
            ok = r.fail(k, "unknown field");
        }
        if (!ok) return false;
    }
    // Zero is allowed and means the effect never emits, because emission stops once the pool holds
    // maxParticles.
    if (e.maxParticles < 0) return r.fail("maxParticles", "must not be negative");
    // ParticleSystem::simulate advances in steps no longer than what is left of the cycle. With a
    // duration of 0 those steps would be 0 long, and a looping effect would never leave that loop.
    if (e.duration <= 0) return r.fail("duration", "must be above 0");
    return true;
}

// An empty result means no such file was found; json() and exists() both test for that.
std::string ParticleLibrary::fileFor(const std::string& name) const {
    return resolveAsset(roots_, "particles", name + ".json");
}

// Looks in the cache, then among the names known to be bad, then on disk. A failed name is
// remembered, so asking for it every frame logs one error, and a file corrected later is not read
// again by this library. The returned pointer belongs to the cache and stays valid as long as the
// library, since entries are never removed.
const json* ParticleLibrary::json(const std::string& name, const std::string& askedBy) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    if (bad_.count(name)) return nullptr;
    // Inside this method the bare name json means the method itself, so the type has to be written
    // out in full.
    auto fail = [&](const std::string& file, const std::string& why) -> const nlohmann::json* {
        bad_.insert(name);
        Log::error("particle effect \"" + name + "\" (" + file + ") " + why +
                   (askedBy.empty() ? "" : ", asked for by " + askedBy));
        return nullptr;
    };
    std::string file = fileFor(name);
    if (file.empty()) return fail("particles/" + name + ".json", "not found");
    std::ifstream in(file);
    auto j = std::make_unique<nlohmann::json>();
    if (std::string err; !parseDataJson(in, *j, err)) return fail(file, "is not JSON: " + err);
    // The parsed result is thrown away; it only proves the file is valid, so a mistake is reported
    // here together with the file name. Users of the JSON parse it again after merging their
    // changes.
    ParticleEffect probe;
    std::string err;
    if (!parseParticleEffect(*j, probe, err)) return fail(file, err);
    // Taken before the move, which leaves j empty.
    const nlohmann::json* raw = j.get();
    cache_[name] = std::move(j);
    return raw;
}

// ------------------------------------------------------------------ built-in pictures

bool isBuiltinParticleImage(const std::string& n) {
    // Keep in step with the branches in builtinParticleImage: a name accepted here without a
    // branch there would give a fully transparent picture.
    return n == "soft" || n == "disc" || n == "ring" || n == "spark" || n == "streak" || n == "square";
}

// Returns a square white picture whose shape lies in its alpha. A request for 20 pixels gives side
// 32, 0 gives 4, and anything above 512 gets 512 and has to be enlarged when drawn. The cache owns
// the picture and is shared by all callers without a lock, so calls must not overlap on different
// threads.
const SoftImage* builtinParticleImage(const std::string& name, int sizePx) {
    // Power-of-two sizes: a particle picks the smallest that is not smaller than it.
    int side = 4;
    while (side < sizePx && side < 512) side *= 2;
    static std::map<std::pair<std::string, int>, std::unique_ptr<SoftImage>> cache;
    // Indexing creates an empty slot on the first request; a null slot therefore means the picture
    // still has to be drawn.
    auto& slot = cache[{name, side}];
    if (slot) return slot.get();
    auto img = std::make_unique<SoftImage>();
    img->w = img->h = side;
    img->px.resize(std::size_t(side) * side);
    float aa = 1.5f / float(side);  // about a pixel and a half of soft edge
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Maps pixel centres to -1..1 on both axes. With side 4, x = 0 gives -0.75 and x = 3
            // gives 0.75, so the picture is symmetric and r = 1 is the circle that touches its
            // sides.
            float fx = (float(x) + 0.5f) / float(side) * 2 - 1, fy = (float(y) + 0.5f) / float(side) * 2 - 1;
            float r = std::sqrt(fx * fx + fy * fy), a = 0;
            // Turns a signed distance from an outline, negative inside, into coverage: 1 at -aa,
            // 0.5 on the outline and 0 at +aa.
            auto edge = [&](float d) { return std::clamp(0.5f - d / (2 * aa), 0.0f, 1.0f); };
            if (name == "soft") {
                float q = std::max(0.0f, 1 - r * r);
                // (1 - r²)² falls smoothly to 0 at the rim; at r = 0.5 it is 0.75² = 0.5625.
                a = q * q;
            } else if (name == "disc") {
                // The radius is pulled in by aa so that the soft edge reaches 0 exactly at r = 1
                // instead of being cut off by the picture's border.
                a = edge(r - (1 - aa));
            } else if (name == "ring") {
                // Solid between r = 0.70 and 0.94, which is 0.12 to either side of 0.82.
                a = edge(std::fabs(r - 0.82f) - 0.12f);
            } else if (name == "spark") {
                float ax = std::fabs(fx), ay = std::fabs(fy);
                // One thin ray along each axis, fading out towards the border. At the centre glow
                // and rays add up to 1 + 2 * 0.9 = 2.8, which is why the sum below is clamped.
                float rays = std::exp(-ax * 14) * std::max(0.0f, 1 - ay) + std::exp(-ay * 14) * std::max(0.0f, 1 - ax);
                a = std::clamp(std::exp(-r * r * 10) + rays * 0.9f, 0.0f, 1.0f);
            } else if (name == "streak") {
                // Narrow across x and long along y, so it lies on the picture's up axis, the one
                // alignToVelocity turns into the direction of motion.
                a = std::exp(-fx * fx * 10) * std::max(0.0f, 1 - fy * fy);
            } else if (name == "square") {
                // The larger of the two offsets measures distance to a square outline, inset by aa
                // for the same reason as the disc.
                a = edge(std::max(std::fabs(fx), std::fabs(fy)) - (1 - aa));
            }
            std::uint32_t v = std::uint32_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
            // All four bytes hold the same value, which is white with its colour already
            // multiplied by alpha. Half coverage rounds to 128 in each byte.
            img->px[std::size_t(y) * side + x] = (v << 24) | (v << 16) | (v << 8) | v;
        }
    slot = std::move(img);
    return slot.get();
}

}  // namespace gr
