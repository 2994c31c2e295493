/*
 * Animates the score from the total last shown to the current one. start() reads both from the
 * store and sets up a repeating ShowScore(), which steps until finish() stores the new total and
 * cancels the repeat. If the panel is destroyed in mid-count, onDestroy() does that storing
 * instead, and counting_ tells it whether a count was still open.
 */
#include "menus/endscreens/ScoreWin.hpp"

#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void ScoreWin::fields(FieldVisitor& v) {
    v("textScore", textScore);
    v("scoreNow", scoreNow);
    v("scoreNext", scoreNext);
    v("scorePrev", scorePrev);
    v("countSound", countSound);
}

void ScoreWin::start() {
    Store& store = world().store;
    if (!store.hasKey(MyConstan::Key_Score_Prev)) store.setInt(MyConstan::Key_Score_Prev, 0);
    scoreNow = store.getInt(MyConstan::Key_Score);
    scoreNext = store.getInt(MyConstan::Key_Score_Prev);
    Log::info("score now : " + std::to_string(scoreNow));
    show(scoreNext);
    counting_ = true;
    // No ticking when there is nothing to count up or sound effects are off.
    if (countSound && scoreNext < scoreNow && store.getInt(MyConstan::Key_SoundFx) == MyConstan::Value_sound_fx_on)
        countSound->play();
    invokeRepeating("ShowScore", 0.05f, 0.02f, [this] { ShowScore(); });
}

// From 0 to 25 the panel shows 10 and 20; the next step gives 30, so finish() shows 25. When the
// previous total is not below the new one, the first call finishes at once.
void ScoreWin::ShowScore() {
    if (scoreNext < scoreNow) {
        scoreNext += step;
        if (scoreNext < scoreNow) {
            show(scoreNext);
            return;
        }
    }
    // Reached or passed: the exact total, never the overshoot.
    finish();
}

void ScoreWin::show(int value) {
    if (textScore) textScore->setText(std::to_string(value));
}

void ScoreWin::finish() {
    world().store.setInt(MyConstan::Key_Score_Prev, scoreNow);
    show(scoreNow);
    cancelInvoke("ShowScore");
    // ShowScore() can also be called after the end; the closing sound belongs to the first finish
    // only.
    if (!counting_) return;
    counting_ = false;
    if (countSound && countSound->isPlaying()) {
        countSound->stop();
        if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeStopCountCoinSound();
    }
}

void ScoreWin::onDestroy() {
    // An interrupted count must not replay next time.
    if (!counting_) return;
    counting_ = false;
    world().store.setInt(MyConstan::Key_Score_Prev, scoreNow);
    cancelInvoke("ShowScore");
}

GR_REGISTER_COMPONENT(ScoreWin);
GR_METHOD(ScoreWin, ShowScore);

}  // namespace gr
