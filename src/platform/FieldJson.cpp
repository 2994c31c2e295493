/*
 * Turns JSON values into component fields and back, working on the typed pointers held in a
 * FieldPtr. Reading picks a small reader by the pointer's type; each checks the JSON type and
 * range first and writes the target only when the whole value is good, so a refused value leaves
 * the field as it was. References are not looked up here: their text goes to the caller's sink,
 * which fills the emptied reference. Writing gives forms that reading accepts. The parser limits
 * nesting before the other functions, some of which recurse, see the data.
 */
#include "platform/FieldJson.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/GameObject.hpp"

namespace gr {
using nlohmann::json;

const char* fieldKindName(const FieldPtr& p) {
    // Indexed by the variant's position, so the order must match the alternatives of FieldPtr
    // exactly: int* is 0 and gives "an integer", nlohmann::json* is last and gives "any JSON
    // value". A kind inserted into FieldPtr needs its text at the same place here.
    static const char* names[] = {"an integer", "a number", "a boolean", "a text", "a 2-vector", "a 3-vector",
                                  "a colour", "a sprite name", "a clip name", "a material name", "a reference",
                                  "an array of integers", "an array of numbers", "an array of booleans",
                                  "an array of texts", "an array of 2-vectors", "an array of 3-vectors",
                                  "an array of colours", "an array of sprite names", "an array of clip names",
                                  "an array of material names", "an array of references", "any JSON value"};
    return names[p.index()];
}

namespace {

// Enum fields come through here as well, since FieldVisitor passes them as int*. The value is
// checked against the 32-bit range only, not against the enum's own members.
bool readInt(const json& v, int& out) {
    if (v.is_number_unsigned()) {  // before the signed read, which would wrap 2^64 - 1 to -1
        std::uint64_t x = v.get<std::uint64_t>();
        if (x > std::uint64_t(INT32_MAX)) return false;
        out = int(x);
        return true;
    }
    if (v.is_number_integer()) {
        long long x = v.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) return false;
        out = int(x);
        return true;
    }
    if (v.is_number_float()) {  // 3.0 is fine, 3.5 is not; range first, the cast is undefined outside it
        double d = v.get<double>();
        if (!(d >= double(INT32_MIN) && d <= double(INT32_MAX)) || d != std::trunc(d)) return false;
        out = int(d);
        return true;
    }
    return false;
}
bool readFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // infinities and numbers too large for a float, such as 1e39.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) return false;
    out = float(d);
    return true;
}
bool readVec2(const json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    // Filled aside, so a bad second number doesn't leave the field with a new x and an old y.
    Vec2 r;
    if (!readFloat(v[0], r.x) || !readFloat(v[1], r.y)) return false;
    out = r;
    return true;
}
bool readVec3(const json& v, Vec3& out) {
    // Two numbers are enough for a 3-vector; z then keeps the value a fresh Vec3 has, not the
    // field's previous z.
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    Vec3 r;
    if (!readFloat(v[0], r.x) || !readFloat(v[1], r.y) || (v.size() == 3 && !readFloat(v[2], r.z))) return false;
    out = r;
    return true;
}
// Returns -1 for anything that isn't a hex digit, which readColor tests before combining two
// digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Takes "#rrggbb", "#rrggbbaa", or an array of three or four numbers. Alpha is 1 when left out.
bool readColor(const json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        int n = int(s.size() - 1) / 2;  // 3 or 4 channels
        for (int i = 0; i < n; ++i) {
            // Channel i has its digits at 1 + 2i and 2 + 2i, past the '#'. In "#ff8000" channel 1
            // reads "80": 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
            int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) return false;
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    float c[4] = {1, 1, 1, 1};
    // Array channels are used as they are, not divided by 255, so full red is [1, 0, 0]. The size
    // check above keeps i within c.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!readFloat(v[i], c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
// Null and "" both mean no asset. The name isn't checked against existing assets here, as those
// are resolved when used.
bool readName(const json& v, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
// Checks only the form: null, or text starting with '#' or '@' as refText writes it. The empty
// string is refused, which lets readField pass "" to the sink for null without ambiguity.
bool isRefText(const json& v) {
    if (v.is_null()) return true;
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    return !s.empty() && (s[0] == '#' || s[0] == '@');
}

template <class T, class F>
bool readList(const json& v, std::vector<T>& out, F readOne) {
    if (!v.is_array()) return false;
    // Elements go into a temporary list, so one bad element refuses the whole array and the field
    // keeps its old contents. An empty array is valid and empties the field.
    std::vector<T> tmp(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!readOne(v[i], tmp[i])) return false;
    out = std::move(tmp);
    return true;
}

json vec(Vec2 v) { return json::array({v.x, v.y}); }
json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json col(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

// Thrown out of the parser's callback to stop at the depth limit.
struct TooDeep {};

}  // namespace

bool parseDataJson(std::istream& in, json& out, std::string& error) {
    auto depthLimit = [](int depth, json::parse_event_t, json&) {
        // Throwing is needed to stop: returning false from this callback would only discard the
        // value while the parser went on through the rest of the input.
        if (depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        // The true argument makes syntax errors arrive as exceptions, which the first catch turns
        // into a message. When that happens the assignment never runs, so out keeps what it held.
        out = json::parse(in, depthLimit, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    } catch (const TooDeep&) {
        out = nullptr;
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects";
        return false;
    }
    return true;
}

// Small containers without nested ones are shown in full: [1,2,3] stays as it is, while nine
// numbers give "an array of 9 items". A scalar counts as flat, since iterating over it yields just
// itself.
std::string jsonPreview(const json& v, std::size_t maxChars) {
    // Never the whole of a container: it may be huge, and dumping it recurses.
    bool flat = v.size() <= 8 && std::none_of(v.begin(), v.end(), [](const json& e) { return e.is_structured(); });
    if (v.is_array() && !flat) return "an array of " + std::to_string(v.size()) + " items";
    if (v.is_object() && !flat) return "an object of " + std::to_string(v.size()) + " keys";
    // The replace handler matters because dump() throws on invalid UTF-8 by default, and an error
    // message must not fail on the bad text it reports.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > maxChars) s = s.substr(0, maxChars) + "...";
    return s;
}

std::string refText(const Object* o) {
    if (!o) return {};
    // '@' marks the root of a template, '#' any other object. A component adds its type to its
    // object's text, as in "#Level/Door:Mover". A null pointer, or an Object of another kind,
    // gives an empty text.
    if (auto* g = dynamic_cast<const GameObject*>(o)) {
        std::string text = g->isTemplate() && !g->parent() ? "@" : "#";
        text += g->path();
        return text;
    }
    if (auto* c = dynamic_cast<const Component*>(o)) return refText(c->gameObject()) + ":" + c->typeName();
    return {};
}

// The branch is chosen at compile time for each pointer type, and error is set only on failure.
// onRef is called during the read, once for a single reference or once per list element, and gets
// an empty string for null.
bool readField(const FieldPtr& field, const json& v, std::string& error, const RefSink& onRef) {
    bool ok = std::visit(
        [&](auto&& p) -> bool {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, int*>) return readInt(v, *p);
            else if constexpr (std::is_same_v<P, float*>) return readFloat(v, *p);
            else if constexpr (std::is_same_v<P, bool*>) {
                if (!v.is_boolean()) return false;
                *p = v.get<bool>();
                return true;
            } else if constexpr (std::is_same_v<P, std::string*>) {
                if (!v.is_string()) return false;
                *p = v.get<std::string>();
                return true;
            } else if constexpr (std::is_same_v<P, Vec2*>) return readVec2(v, *p);
            else if constexpr (std::is_same_v<P, Vec3*>) return readVec3(v, *p);
            else if constexpr (std::is_same_v<P, Color*>) return readColor(v, *p);
            else if constexpr (std::is_same_v<P, SpriteRef*> || std::is_same_v<P, AudioClipRef*> ||
                               std::is_same_v<P, MaterialRef*>)
                return readName(v, p->name);
            else if constexpr (std::is_same_v<P, RefField>) {
                if (!isRefText(v)) return false;
                // Cleared before the sink runs, so if the text can't be resolved the field is
                // empty instead of still pointing at its previous target.
                p.ref->reset();
                onRef(-1, v.is_null() ? std::string() : v.get<std::string>());
                return true;
            } else if constexpr (std::is_same_v<P, std::vector<int>*>) return readList(v, *p, readInt);
            else if constexpr (std::is_same_v<P, std::vector<float>*>) return readList(v, *p, readFloat);
            else if constexpr (std::is_same_v<P, std::vector<bool>*>) {
                if (!v.is_array()) return false;
                // Has its own loop because std::vector<bool> packs its elements and can't hand
                // readList the bool& that a reader would need.
                std::vector<bool> tmp;
                for (auto& e : v) {
                    if (!e.is_boolean()) return false;
                    tmp.push_back(e.get<bool>());
                }
                *p = tmp;
                return true;
            } else if constexpr (std::is_same_v<P, std::vector<std::string>*>)
                return readList(v, *p, [](const json& e, std::string& s) {
                    if (!e.is_string()) return false;
                    s = e.get<std::string>();
                    return true;
                });
            else if constexpr (std::is_same_v<P, std::vector<Vec2>*>) return readList(v, *p, readVec2);
            else if constexpr (std::is_same_v<P, std::vector<Vec3>*>) return readList(v, *p, readVec3);
            else if constexpr (std::is_same_v<P, std::vector<Color>*>) return readList(v, *p, readColor);
            else if constexpr (std::is_same_v<P, std::vector<SpriteRef>*> ||
                               std::is_same_v<P, std::vector<AudioClipRef>*> ||
                               std::is_same_v<P, std::vector<MaterialRef>*>)
                return readList(v, *p, [](const json& e, auto& s) { return readName(e, s.name); });
            else if constexpr (std::is_same_v<P, RefListField>) {
                if (!v.is_array()) return false;
                // All elements are checked before the list is touched or the sink is called, so a
                // bad one late in the array leaves no half-filled list.
                for (auto& e : v)
                    if (!isRefText(e)) return false;
                // Shrinking to 0 first makes every slot a fresh empty reference; resizing straight
                // to the new size would keep old targets in the slots that remain. The list has
                // its full size before the first onRef, so the sink can use index i at once.
                p.resize(p.list, 0);
                p.resize(p.list, v.size());
                for (std::size_t i = 0; i < v.size(); ++i)
                    onRef(int(i), v[i].is_null() ? std::string() : v[i].get<std::string>());
                return true;
            } else if constexpr (std::is_same_v<P, json*>) {
                *p = v;
                return true;
            } else {
                // Every alternative of FieldPtr has a branch above. A newly added kind without one
                // would compile and land here, failing at run time with an "expected" message.
                return false;
            }
        },
        field);
    if (!ok) error = std::string("expected ") + fieldKindName(field) + ", found " + jsonPreview(v);
    return ok;
}

// The counterpart of readField. Colours are always written as four numbers, even if the data file
// had them in '#' form, and a single asset name that is empty becomes null.
json writeField(const FieldPtr& field) {
    return std::visit(
        [&](auto&& p) -> json {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, Vec2*> || std::is_same_v<P, Vec3*>) return vec(*p);
            else if constexpr (std::is_same_v<P, Color*>) return col(*p);
            else if constexpr (std::is_same_v<P, SpriteRef*> || std::is_same_v<P, AudioClipRef*> ||
                               std::is_same_v<P, MaterialRef*>)
                return p->name.empty() ? json(nullptr) : json(p->name);
            else if constexpr (std::is_same_v<P, RefField>) {
                // A reference without a live target is written as null, which readField takes back
                // as an empty one.
                Object* o = p.ref->object();
                return o ? json(refText(o)) : json(nullptr);
            } else if constexpr (std::is_same_v<P, std::vector<Vec2>*> || std::is_same_v<P, std::vector<Vec3>*>) {
                json a = json::array();
                for (auto& e : *p) a.push_back(vec(e));
                return a;
            } else if constexpr (std::is_same_v<P, std::vector<Color>*>) {
                json a = json::array();
                for (auto& e : *p) a.push_back(col(e));
                return a;
            } else if constexpr (std::is_same_v<P, std::vector<SpriteRef>*> ||
                                 std::is_same_v<P, std::vector<AudioClipRef>*> ||
                                 std::is_same_v<P, std::vector<MaterialRef>*>) {
                // An empty name in a list is written as "" rather than null; readName treats the
                // two alike.
                json a = json::array();
                for (auto& e : *p) a.push_back(e.name);
                return a;
            } else if constexpr (std::is_same_v<P, RefListField>) {
                json a = json::array();
                for (std::size_t i = 0; i < p.size(p.list); ++i) {
                    Object* o = p.at(p.list, i).object();
                    // Null keeps the place of an empty slot, so the later elements hold their
                    // indices.
                    a.push_back(o ? json(refText(o)) : json(nullptr));
                }
                return a;
            } else if constexpr (std::is_same_v<P, std::vector<bool>*>) {
                json a = json::array();
                for (bool b : *p) a.push_back(b);
                return a;
            } else {
                // Handles the types the library converts by itself: numbers, booleans, texts,
                // plain lists of these, and a json field, which is copied. Parentheses matter for
                // the last: braces could wrap the copy in an array.
                return json(*p);
            }
        },
        field);
}

}  // namespace gr
