/*
 * Plays a text script of timed input into an Input. parse() turns each command line into one or
 * two steps and sorts them by time; feed(), called with a time that grows from frame to frame,
 * pushes the steps that have fallen due, and feedDrags() adds the moves and the release of drags
 * under way. Pushed events take effect at Input's next beginFrame, while axis values are set at
 * once. Script positions count y from the top of the screen and are flipped only when fed, with
 * the screen size of that moment.
 */
#include "platform/input/InputScript.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gr {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Screen positions and tilts beyond this are typing mistakes, not input.
constexpr double kMaxCoordinate = 1e6;

// One line's words, read one at a time; a word in double quotes may hold spaces.
class Words {
public:
    explicit Words(const std::string& line) : s_(line) {}
    // False at the end of the line; `error` set for an unclosed quote.
    bool next(std::string& out, std::string& error) {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ >= s_.size()) return false;
        if (s_[i_] == '"') {
            std::size_t close = s_.find('"', i_ + 1);
            if (close == std::string::npos) {
                error = "a quoted name has no closing quote";
                return false;
            }
            out = s_.substr(i_ + 1, close - i_ - 1);
            i_ = close + 1;
            return true;
        }
        std::size_t start = i_;
        while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        out = s_.substr(start, i_ - start);
        return true;
    }

private:
    // The line must outlive this object. A copy has its own position, which parse() uses to look
    // ahead without consuming words.
    const std::string& s_;
    std::size_t i_ = 0;
};

// A whole word as a finite number; false for anything else ("inf", "nan", "1e400", "2x").
bool toNumber(const std::string& w, double& out) {
    // strtod reads an empty word as 0 and stops at its terminator, which would pass the test
    // below. A number too large comes back infinite and is turned down by isfinite.
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The key name input sees from a real keyboard, or empty for a name SDL does not know.
std::string canonicalKey(const std::string& name) {
    // SDL ignores case when it looks up a name, so "left shift" comes back as "Left Shift" and "a"
    // as "A".
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return {};
    if (k == SDLK_AC_BACK) return "Escape";  // the phone's back button is the game's Escape
    const char* n = SDL_GetKeyName(k);
    return n && *n ? n : name;
}

}  // namespace

bool InputScript::load(const std::string& file, std::string& error) {
    std::error_code ec;
    // On some systems a folder opens like a file and fails only on reading, so it is caught first;
    // the error_code keeps the check from throwing.
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": is a folder, not a script";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = file + ": cannot be read";
        return false;
    }
    if (!parse(ss.str(), error)) {
        // parse() begins its message with the line number, giving for example "demo.txt:3: tap:
        // expected x y".
        error = file + ":" + error;
        return false;
    }
    return true;
}

bool InputScript::parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    using K = Input::Kind;
    auto ev = [](double t, K k, Vec2 p, int id = 0) {
        Step s;
        s.time = t;
        s.event.kind = k;
        s.event.pos = p;
        s.event.id = id;
        s.flipY = true;
        return s;
    };
    // Collected apart from steps_, so a script with an error leaves the loaded one as it was.
    std::vector<Step> steps;
    while (std::getline(lines, line)) {
        ++lineNo;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            else if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        Words words(line);
        std::string word, cmd, wordError;
        auto fail = [&](const std::string& what) {
            error = std::to_string(lineNo) + ": " + (cmd.empty() ? "" : cmd + ": ") + what;
            return false;
        };
        if (!words.next(word, wordError)) {
            if (!wordError.empty()) return fail(wordError);
            continue;  // blank line
        }
        double t = 0;
        if (!toNumber(word, t)) return fail("expected a time in seconds first, found \"" + word + "\"");
        if (t < 0 || t > kMaxTime)
            return fail("time " + word + " is outside 0 to " + std::to_string(long(kMaxTime)) + " seconds");
        if (!words.next(cmd, wordError)) return fail(wordError.empty() ? "expected a command after the time" : wordError);

        // The next `n` words as finite numbers within ±limit.
        auto numbers = [&](std::initializer_list<double*> outs, const char* what, double limit = kMaxCoordinate) {
            for (double* o : outs) {
                std::string w, e;
                if (!words.next(w, e)) return fail(e.empty() ? std::string("expected ") + what : e);
                if (!toNumber(w, *o)) return fail("\"" + w + "\" is not a finite number (expected " + what + ")");
                if (std::fabs(*o) > limit) return fail(w + " is out of range (expected " + what + ")");
            }
            return true;
        };
        double x = 0, y = 0;
        if (cmd == "down" || cmd == "move" || cmd == "tap") {
            if (!numbers({&x, &y}, "x y")) return false;
            Vec2 p{float(x), float(y)};
            if (cmd == "down") steps.push_back(ev(t, K::PointerDown, p));
            else if (cmd == "move") steps.push_back(ev(t, K::PointerMove, p));
            else {
                steps.push_back(ev(t, K::PointerDown, p));
                steps.push_back(ev(t, K::PointerUp, p));  // input defers it to the next frame
            }
        } else if (cmd == "up") {
            // A negative x marks a release without a position; feed() puts the pointer's position
            // in its place.
            Step s = ev(t, K::PointerUp, {-1, -1});  // where the pointer is
            std::string w, e;
            // Looks ahead on a copy to see whether coordinates follow. An unclosed quote also ends
            // the look-ahead, and the check after the commands reports it.
            Words rest = words;
            if (rest.next(w, e)) {
                if (!numbers({&x, &y}, "x y")) return false;
                s.event.pos = {float(x), float(y)};
            }
            steps.push_back(s);
        } else if (cmd == "drag") {
            double x1 = 0, y1 = 0, secs = 0;
            if (!numbers({&x, &y, &x1, &y1}, "x0 y0 x1 y1 seconds") ||
                !numbers({&secs}, "x0 y0 x1 y1 seconds", kMaxTime))
                return false;
            if (secs < 0) return fail("the seconds must not be negative");
            // kFrame is counted because feedDrags holds the pointer that much longer before
            // letting go.
            if (t + secs + kFrame > kMaxTime) return fail("the drag ends after " + std::to_string(long(kMaxTime)) + " s");
            // Kept as one step: its moves are made frame by frame while it runs.
            Step s = ev(t, K::PointerDown, {float(x), float(y)});
            s.what = Step::What::Drag;
            s.to = {float(x1), float(y1)};
            s.seconds = secs;
            steps.push_back(s);
        } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
            std::string k, e;
            if (!words.next(k, e)) return fail(e.empty() ? "expected a key name" : e);
            std::string name = canonicalKey(k);
            if (name.empty()) return fail("unknown key \"" + k + "\" (write names with spaces in quotes: \"Left Shift\")");
            Step s;
            s.time = t;
            s.event.key = name;
            s.event.kind = cmd == "keyup" ? K::KeyUp : K::KeyDown;
            steps.push_back(s);
            // Both carry the same time; Input holds the release back until the frame after the
            // press.
            if (cmd == "key") {
                s.event.kind = K::KeyUp;
                steps.push_back(s);
            }
        } else if (cmd == "tilt") {
            double z = 0;
            if (!numbers({&x, &y, &z}, "x y z", 100.0)) return false;
            Step s;
            s.time = t;
            s.event.kind = K::Accel;
            s.event.accel = {float(x), float(y), float(z)};
            steps.push_back(s);
        } else if (cmd == "axis") {
            Step s;
            s.time = t;
            s.what = Step::What::Axis;
            std::string e;
            if (!words.next(s.axis, e)) return fail(e.empty() ? "expected an axis name and a value" : e);
            if (s.axis != "Horizontal" && s.axis != "Vertical")
                return fail("unknown axis \"" + s.axis + "\" (Horizontal or Vertical)");
            double v = 0;
            // Keeps the word as written for the message. The wide limit passed below lets a value
            // such as 2 reach the range test with that message.
            Words peek = words;
            std::string given, e2;
            peek.next(given, e2);
            if (!numbers({&v}, "a value from -1 to 1", 1e300)) return false;
            if (v < -1 || v > 1) return fail("value " + given + " is outside -1 to 1");
            s.value = float(v);
            steps.push_back(s);
        } else if (cmd == "finger") {
            double id = 0;
            std::string phase, e;
            if (!numbers({&id}, "a finger id", 1e6)) return false;
            if (id != std::floor(id) || id < 0) return fail("expected a finger id from 0 to 1000000");
            if (!words.next(phase, e)) return fail(e.empty() ? "expected down/move/up/cancel after the id" : e);
            // Accel is no finger phase, so it serves here as the mark for an unknown word.
            K k = phase == "down" ? K::FingerDown : phase == "move" ? K::FingerMove
                : phase == "up" ? K::FingerUp : phase == "cancel" ? K::FingerCancel : K::Accel;
            if (k == K::Accel) return fail("unknown phase " + phase);
            if (!numbers({&x, &y}, "x y")) return false;
            steps.push_back(ev(t, k, {float(x), float(y)}, int(id)));
        } else if (cmd == "quit") {
            Step s;
            s.time = t;
            s.what = Step::What::Quit;
            steps.push_back(s);
        } else {
            return fail("unknown command");
        }
        std::string extra, e;
        // A line has to be used up: "1 tap 10 20 30" fails with unexpected "30".
        if (words.next(extra, e)) return fail("unexpected \"" + extra + "\"");
        if (!e.empty()) return fail(e);
    }
    // Lines may come in any order of time; equal times keep the script's order, without which a
    // release could precede its press.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
    steps_ = std::move(steps);
    drags_.clear();
    next_ = 0;
    return true;
}

double InputScript::endTime() const {
    double end = 0;
    // A drag at 2 s lasting 1 s ends at about 3.017, its release included.
    for (const Step& s : steps_) end = std::max(end, s.what == Step::What::Drag ? s.time + s.seconds + kFrame : s.time);
    return end;
}

// With an end at 1 s and dt of 1/60 the ceiling gives 60 frames, and 2 are added: 62. The 1e-6
// keeps a quotient just above 60 from counting as 61. dt must not be zero.
long long InputScript::framesToEnd(double dt) const {
    // Frame f feeds the steps due by (f + 1) dt; one more frame shows what the last did
    // (a release queued with its press is applied a frame later).
    return (long long)std::ceil(endTime() / dt - 1e-6) + 2;
}

void InputScript::feedDrags(double now, Input& input) {
    for (auto it = drags_.begin(); it != drags_.end();) {
        const Step& s = it->step;
        // Share of the way covered, 0 to 1; a drag that lasts 0 seconds is complete at once
        // instead of dividing by zero.
        float f = s.seconds > 0 ? float(std::clamp((now - s.time) / s.seconds, 0.0, 1.0)) : 1.0f;
        Vec2 from = s.event.pos;
        auto screen = [&](Vec2 p) { return Vec2{p.x, input.screenSize().y - p.y}; };
        // A move is pushed only when the share has grown. From x 100 to 200 over 2 s, half a
        // second in gives 0.25 and x 125.
        if (f > it->reached) {
            it->reached = f;
            input.push({Input::Kind::PointerMove, 0, screen(from + (s.to - from) * f), {}, {}});
        }
        // The release waits one kFrame past the end, so that at 60 frames a second the target is
        // reached before the pointer lets go. The small margin absorbs rounding in the times.
        if (now + 1e-9 >= s.time + s.seconds + kFrame) {
            input.push({Input::Kind::PointerUp, 0, screen(s.to), {}, {}});
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
}

bool InputScript::feed(double now, Input& input) {
    bool quit = false;
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9) {
        Step s = steps_[next_++];
        if (s.what == Step::What::Quit) {
            // Remembered, not acted on: other steps due now are still fed before the caller is
            // told.
            quit = true;
            continue;
        }
        if (s.what == Step::What::Axis) {
            input.setAxis(s.axis, s.value);
            continue;
        }
        // Stored before the flip, since feedDrags flips its positions itself. The step's own event
        // then goes on as the press at the start point.
        if (s.what == Step::What::Drag) drags_.push_back({s, 0.0f});
        if (s.flipY) {
            if (s.event.pos.x < 0 && s.event.kind == Input::Kind::PointerUp) s.event.pos = input.mousePosition();
            else s.event.pos.y = input.screenSize().y - s.event.pos.y;
        }
        input.push(s.event);
    }
    // After the loop, so that a drag's press is queued before its first move.
    feedDrags(now, input);
    return quit;
}

}  // namespace gr
