/*
 * Produces a level's ambient sound from two countdowns in update and a separate thunder routine.
 * The countdowns run only while effects are on, and the thunder passes through the helper, which
 * makes the same check itself. Music is muted or unmuted from the store each frame, so a settings
 * change is heard at once.
 */
#include "menus/SoundScript.hpp"

#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void SoundScript::fields(FieldVisitor& v) {
    v("timeBotNuoc", timeBotNuoc);
    v("timeSongBien", timeSongBien);
    v("timeSamSet", timeSamSet);
    v("gameManager", gameManager);
}

void SoundScript::start() {
    // Must come before SetBeginSound, which needs the level and starts no thunder without a
    // GameManager.
    if (GameObject* scripts = world().find("Scripts")) gameManager = scripts->getComponent<GameManager>();
    timeBotNuoc = 3;
    timeSongBien = 4;
    SetBeginSound();
}

void SoundScript::SetBeginSound() {
    if (!gameManager) return;
    int level = gameManager->level;
    if (level == 14) timeSamSet = 10;
    else if (level == 15 || level == 18 || level == 19) timeSamSet = 8;
    else return;
    startRoutine("Begin", Begin());
}

Routine SoundScript::Begin() {
    // This second adds to timeSamSet in each cycle: level 14 thunders about every 1 + 10 = 11
    // seconds, level 15 about every 9.
    co_await seconds(1.0f);
    startRoutine("PlaySoundSamSet", PlaySoundSamSet());
}

Routine SoundScript::PlaySoundSamSet() {
    co_await seconds(timeSamSet);
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeSamSetBgSound();
    startRoutine("Begin", Begin());
}

void SoundScript::update() {
    Store& store = world().store;
    // With effects off the countdowns stand still and later go on from where they stopped.
    if (store.getInt(MyConstan::Key_SoundFx) == MyConstan::Value_sound_fx_on) {
        float dt = world().time.deltaTime();
        SoundEffectsHelper* fx = SoundEffectsHelper::Instance.get();
        if (timeBotNuoc > 0) {
            // The sound comes one frame after the timer runs out: 0.01 left with a step of 0.02
            // gives -0.01, and the next update plays and resets it.
            timeBotNuoc -= dt;
        } else {
            timeBotNuoc = float(3 + world().random.range(0, 2));
            if (fx) fx->MakeBotNuocSound();
        }
        if (timeSongBien > 0) {
            timeSongBien -= dt;
        } else {
            // The timer is reset even when there is no helper, so the schedule keeps running
            // silently.
            timeSongBien = float(1 + world().random.range(0, 1));
            if (fx) fx->MakeSongBienSound();
        }
    }
    if (auto* music = getComponent<AudioSource>())
        music->setMute(store.getInt(MyConstan::Key_Music_Bg) == MyConstan::Value_music_bg_off);
}

GR_REGISTER_COMPONENT(SoundScript);

}  // namespace gr
