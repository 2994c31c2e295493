/*
 * Gives each effect a clip field and a small Make method, which hands that clip and a volume to
 * MakeSound. Callers reach the object through the shared Instance and test it first, because a
 * scene can run without one.
 */
#pragma once
// Every sound effect of the game goes through here; nothing plays unless
// "sound_fx" is 1. The first instance is kept for the whole run; later copies
// stay in their scenes unused.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class AudioSource;

class SoundEffectsHelper : public Component {
    GR_COMPONENT(SoundEffectsHelper)
public:
    // Set in awake, so it is empty until the first copy has woken.
    static Ref<SoundEffectsHelper> Instance;

    // The clips are filled in through fields, whose string keys must keep matching the saved data
    // when a member is renamed.
    AudioClipRef good, great, perfect, notBad, stopCountCoin, winMinigame;
    AudioClipRef dopMoiCaSound, dopMoiItemSound, biDopSound, gameWinSound, gameLoseSound, buttonSound;
    AudioClipRef songBienSound, bienHinhSound, botNuocSound, thaCaXuongNuocSound, samSetBgSound;
    AudioClipRef eatItem1UpSound, bombSound, addCoinSound, eatItemUpSpeedSound, eatItemDownSpeedSound;
    // The pool ChangeBgSound draws from; when empty, that call leaves the current music alone.
    std::vector<AudioClipRef> bgSounds;
    Ref<AudioSource> bgSound;
    // The source MakeSound plays effects on; without it they are silently dropped.
    Ref<AudioSource> oneshotAudio;

    void fields(FieldVisitor& v) override;
    void awake() override;

    // The common path for the Make methods below, so a rule added here applies to all of them.
    void MakeSound(const AudioClipRef& clip, float volume);
    void ChangeBgSound();

    void MakeGood() { MakeSound(good, 1); }
    void MakeGreat() { MakeSound(great, 1); }
    void MakePerfect() { MakeSound(perfect, 1); }
    void MakeNotBad() { MakeSound(notBad, 1); }
    void MakeStopCountCoinSound() { MakeSound(stopCountCoin, 1); }
    void MakeWinMinigameSound() { MakeSound(winMinigame, 1); }
    void MakeDopMoiCaSound() { MakeSound(dopMoiCaSound, 1); }
    void MakeDopMoiItemSound() { MakeSound(dopMoiItemSound, 1); }
    void MakeBiDopSound() { MakeSound(biDopSound, 1); }
    void MakeGameWinSound() { MakeSound(gameWinSound, 1); }
    void MakeGameLoseSound() { MakeSound(gameLoseSound, 1); }
    void MakeButtonSound() { MakeSound(buttonSound, 1); }
    // Played at 0.05 where the others use 1, because SoundScript repeats it every few seconds as
    // background ambience.
    void MakeSongBienSound() { MakeSound(songBienSound, 0.05f); }
    void MakeBienHinhSound() { MakeSound(bienHinhSound, 1); }
    void MakeBotNuocSound() { MakeSound(botNuocSound, 1); }
    void MakeThaCaXuongNuocSound() { MakeSound(thaCaXuongNuocSound, 1); }
    void MakeSamSetBgSound() { MakeSound(samSetBgSound, 1); }
    void MakeEatItem1UpSound() { MakeSound(eatItem1UpSound, 1); }
    void MakeBombSound() { MakeSound(bombSound, 1); }
    void MakeAddCoinSound() { MakeSound(addCoinSound, 1); }
    void MakeEatItemUpSpeedSound() { MakeSound(eatItemUpSpeedSound, 1); }
    void MakeEatItemDownSpeedSound() { MakeSound(eatItemDownSpeedSound, 1); }
};

}  // namespace gr
