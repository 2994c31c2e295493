#pragma once
// Input sampled once per frame: touches with phases, the primary pointer
// (mouse button 0 or the first touch), keys, the tilt sensor and stick axes.
// Screen positions are pixels with the origin at the bottom left, y up.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace gr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- queries for the current frame ---
    int touchCount() const;
    Touch touch(int index) const;  // index < touchCount()
    std::vector<Touch> touches() const;
    // When off, only the first touch is reported.
    bool multiTouchEnabled = true;

    Vec2 mousePosition() const { return mouse_; }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }

    // The primary pointer: the mouse button 0, or else the first touch.
    bool pointerDown() const;
    bool pointerHeld() const;
    bool pointerUp() const;
    Vec2 pointerPosition() const;

    bool key(const std::string& name) const;
    bool keyDown(const std::string& name) const;
    bool keyUp(const std::string& name) const;

    // Device acceleration in g, x to the screen's right, y to its top (flat on a
    // table: (0, 0, -1)). From the accelerometer when the device has one; otherwise
    // the arrow keys / WASD tilt a simulated device, easing back to flat on release.
    Vec3 acceleration() const { return accel_; }
    bool accelerometerPresent = false;  // set by the platform layer; switches the key tilt off

    // The first game controller's left stick, -1..1 with y up, after a small dead zone.
    Vec2 gamepadStick() const;
    bool gamepadConnected() const { return gamepadConnected_; }
    static constexpr float kStickDeadZone = 0.12f;
    // The arrow keys and WASD as a stick: -1..1 per axis, at most 1 long.
    Vec2 keyStick() const;
    // Named axes in -1..1 ("Horizontal", "Vertical"), set by the stick layer.
    float axis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    // --- feeding, engine side: events are queued and applied at frame start ---
    enum class Kind { PointerDown, PointerMove, PointerUp, FingerDown, FingerMove, FingerUp, FingerCancel,
                      KeyDown, KeyUp, Accel, GamepadStick, GamepadConnected };
    struct Event {
        Kind kind;
        int id = 0;     // finger id
        Vec2 pos;       // bottom-left origin pixels
        std::string key;
        Vec3 accel;     // Accel; GamepadStick: the raw stick in x, y; GamepadConnected: x != 0
    };
    void push(const Event& e) { queue_.push_back(e); }
    void pointerDownAt(Vec2 p) { push({Kind::PointerDown, 0, p, {}, {}}); }
    void pointerMoveTo(Vec2 p) { push({Kind::PointerMove, 0, p, {}, {}}); }
    void pointerUpAt(Vec2 p) { push({Kind::PointerUp, 0, p, {}, {}}); }
    void keyPress(const std::string& k) { push({Kind::KeyDown, 0, {}, k, {}}); }
    void keyRelease(const std::string& k) { push({Kind::KeyUp, 0, {}, k, {}}); }
    void setAcceleration(Vec3 a) { push({Kind::Accel, 0, {}, {}, a}); }
    void setGamepadStick(Vec2 raw) { push({Kind::GamepadStick, 0, {}, {}, {raw.x, raw.y, 0}}); }
    void setGamepadConnected(bool on) { push({Kind::GamepadConnected, 0, {}, {}, {on ? 1.0f : 0.0f, 0, 0}}); }

    // Applies queued events. A touch or key changes phase at most once per frame,
    // so a press and release queued together are seen on two frames. With
    // multi-touch off, a finger that lands while another is down is ignored for
    // its whole life. The key tilt advances by the world's unscaled frame time.
    void beginFrame();
    void reset();

private:
    struct TouchState {
        Touch t;
        bool changedThisFrame = false;
        bool fromMouse = false;
    };
    bool apply(const Event& e);
    TouchState* findTouch(int id, bool fromMouse);
    void updateKeyTilt(float dt);

    std::deque<Event> queue_;
    std::vector<TouchState> touches_;
    Vec2 mouse_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    std::map<std::string, int> keys_;  // 1 held; bit 2 down this frame; bit 4 up this frame
    Vec3 accel_{0, 0, -1};
    Vec2 keyTilt_;          // simulated tilt, -1..1 of the largest angle per axis
    bool keyTiltActive_ = false;
    Vec2 stickRaw_;
    bool gamepadConnected_ = false;
    std::vector<int> ignoredFingers_;  // landed while multi-touch was off and a finger was down
    std::map<std::string, float> axes_;
    Vec2 screen_{1280, 720};
};

}  // namespace gr
