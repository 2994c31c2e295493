#include "platform/input/InputScript.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gr {

bool InputScript::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parse(ss.str(), error)) {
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
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream in(line);
        double t;
        std::string cmd;
        if (!(in >> t)) {
            std::string rest;
            if (std::istringstream(line) >> rest) {
                error = std::to_string(lineNo) + ": expected a time in seconds first";
                return false;
            }
            continue;  // blank line
        }
        if (!(in >> cmd) || t < 0) {
            error = std::to_string(lineNo) + ": expected a command after the time";
            return false;
        }
        auto bad = [&](const std::string& what) {
            error = std::to_string(lineNo) + ": " + cmd + ": " + what;
            return false;
        };
        float x = 0, y = 0;
        if (cmd == "down" || cmd == "move" || cmd == "tap") {
            if (!(in >> x >> y)) return bad("expected x y");
            if (cmd == "down") steps_.push_back(ev(t, K::PointerDown, {x, y}));
            else if (cmd == "move") steps_.push_back(ev(t, K::PointerMove, {x, y}));
            else {
                steps_.push_back(ev(t, K::PointerDown, {x, y}));
                steps_.push_back(ev(t, K::PointerUp, {x, y}));  // input defers it to the next frame
            }
        } else if (cmd == "up") {
            Step s = ev(t, K::PointerUp, {});
            if (in >> x >> y) s.event.pos = {x, y};
            else s.event.pos = {-1, -1};  // where the pointer is
            steps_.push_back(s);
        } else if (cmd == "drag") {
            float x1, y1, secs;
            if (!(in >> x >> y >> x1 >> y1 >> secs) || secs < 0) return bad("expected x0 y0 x1 y1 seconds");
            steps_.push_back(ev(t, K::PointerDown, {x, y}));
            int n = std::max(1, int(secs * 60.0f + 0.5f));
            for (int i = 1; i <= n; ++i) {
                float f = float(i) / float(n);
                steps_.push_back(ev(t + secs * f, K::PointerMove, {x + (x1 - x) * f, y + (y1 - y) * f}));
            }
            steps_.push_back(ev(t + secs + 1.0 / 60.0, K::PointerUp, {x1, y1}));
        } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
            std::string k;
            if (!(in >> k)) return bad("expected a key name");
            Step s;
            s.time = t;
            s.event.key = k;
            s.event.kind = cmd == "keyup" ? K::KeyUp : K::KeyDown;
            steps_.push_back(s);
            if (cmd == "key") {
                s.event.kind = K::KeyUp;
                steps_.push_back(s);
            }
        } else if (cmd == "tilt") {
            float z;
            if (!(in >> x >> y >> z)) return bad("expected x y z");
            Step s;
            s.time = t;
            s.event.kind = K::Accel;
            s.event.accel = {x, y, z};
            steps_.push_back(s);
        } else if (cmd == "axis") {
            Step s;
            s.time = t;
            s.what = Step::What::Axis;
            if (!(in >> s.axis >> s.value)) return bad("expected an axis name and a value");
            steps_.push_back(s);
        } else if (cmd == "finger") {
            int id;
            std::string phase;
            if (!(in >> id >> phase)) return bad("expected an id and down/move/up/cancel");
            K k = phase == "down" ? K::FingerDown : phase == "move" ? K::FingerMove
                : phase == "up" ? K::FingerUp : phase == "cancel" ? K::FingerCancel : K::Accel;
            if (k == K::Accel) return bad("unknown phase " + phase);
            if (!(in >> x >> y)) return bad("expected x y");
            steps_.push_back(ev(t, k, {x, y}, id));
        } else if (cmd == "quit") {
            Step s;
            s.time = t;
            s.what = Step::What::Quit;
            steps_.push_back(s);
        } else {
            return bad("unknown command");
        }
        std::string extra;
        if (in >> extra) return bad("unexpected \"" + extra + "\"");
    }
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
    return true;
}

bool InputScript::feed(double now, Input& input) {
    bool quit = false;
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9) {
        Step s = steps_[next_++];
        if (s.what == Step::What::Quit) {
            quit = true;
            continue;
        }
        if (s.what == Step::What::Axis) {
            input.setAxis(s.axis, s.value);
            continue;
        }
        if (s.flipY) {
            if (s.event.pos.x < 0 && s.event.kind == Input::Kind::PointerUp) s.event.pos = input.mousePosition();
            else s.event.pos.y = input.screenSize().y - s.event.pos.y;
        }
        input.push(s.event);
    }
    return quit;
}

}  // namespace gr
