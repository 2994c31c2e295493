#pragma once
// A timed script of input, replayed through the real input path (--input FILE).
//
// One command per line; '#' starts a comment. Times are seconds since the run
// started; positions are screen pixels from the TOP LEFT, as in a screenshot.
//   0.5  down 640 360          press the pointer (mouse button 0 / first touch)
//   0.6  move 700 360          move it
//   0.7  up 700 360            release it (position optional)
//   1.0  tap 640 360           press, and release on the next frame
//   2.0  drag 100 100 300 100 0.5   press, move there over 0.5 s, release
//   3.0  key Escape            press and release a key (SDL key names: Left, A, Space, ...)
//   3.0  keydown "Left Shift"  hold a key (a name with spaces in double quotes) ...
//   4.0  keyup "Left Shift"    ... and let it go
//   5.0  tilt 0.5 0 -0.8       device acceleration in g
//   5.0  axis Horizontal -1    an on-screen stick axis, -1..1
//   6.0  finger 1 down 200 200 an extra finger (down, move, up, cancel)
//   9.0  quit                  end the run
#include <string>
#include <vector>

#include "platform/input/Input.hpp"

namespace gr {

class InputScript {
public:
    // No time or drag may end later than this (about 115 days, longer than any run).
    static constexpr double kMaxTime = 1e7;

    struct Step {
        double time = 0;
        enum class What { Event, Axis, Quit, Drag } what = What::Event;
        Input::Event event{};
        std::string axis;
        float value = 0;
        bool flipY = false;  // positions still in top-left pixels
        // Drag: pressed at event.pos at `time`, moved each frame towards `to`, released after `seconds`.
        Vec2 to;
        double seconds = 0;
    };

    // Parses a script; false with a message naming the line on error.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& file, std::string& error);
    // Feeds every step due by `now`; returns true when a quit step was reached.
    bool feed(double now, Input& input);
    bool done() const { return next_ >= steps_.size() && drags_.empty(); }
    bool empty() const { return steps_.empty(); }
    const std::vector<Step>& steps() const { return steps_; }
    // When the last event happens (a drag's release included).
    double endTime() const;
    // Frames of `dt` a run needs to feed the last event and show it for one frame.
    long long framesToEnd(double dt) const;

private:
    struct Drag {
        Step step;
        float reached = 0;  // share of the way already moved
    };
    void feedDrags(double now, Input& input);

    std::vector<Step> steps_;
    std::vector<Drag> drags_;  // pressed, not yet released
    std::size_t next_ = 0;
};

}  // namespace gr
