#pragma once
// The game clock. Time scale 0 pauses everything that counts game time.

namespace gr {

class Time {
public:
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;           // physics step, in game seconds
    float maximumDeltaTime = 1.0f / 3.0f;   // one slow frame never advances the game more than this

    // Frame time in game seconds (inside a physics step: the step length).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }          // game seconds since start
    double unscaledTime() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Engine side.
    void beginFrame(float realDelta) {
        if (realDelta < 0) realDelta = 0;
        float clamped = realDelta > maximumDeltaTime ? maximumDeltaTime : realDelta;
        unscaledDeltaTime_ = realDelta;
        unscaledTime_ += realDelta;
        deltaTime_ = clamped * (timeScale < 0 ? 0 : timeScale);
        time_ += deltaTime_;
        ++frameCount_;
    }
    void setInFixedStep(bool v) { inFixedStep_ = v; }
    void reset() { *this = Time(); }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace gr
