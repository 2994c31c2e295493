#pragma once
// The total-score panel after a win: counts from the total last shown ("Score
// prev") up to the stored "Score" in steps of 10, with a ticking sound.
#include "platform/GameObject.hpp"

namespace gr {

class Text;
class AudioSource;

class ScoreWin : public Component {
    GR_COMPONENT(ScoreWin)
public:
    static constexpr int step = 10;

    Ref<Text> textScore;
    int scoreNow = 0;   // the total to reach
    int scoreNext = 0;  // the total shown so far
    int scorePrev = 0;
    Ref<AudioSource> countSound;  // the ticking loop while the count runs

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;
    void ShowScore();

private:
    void show(int value);
    void finish();
    bool counting_ = false;
};

}  // namespace gr
