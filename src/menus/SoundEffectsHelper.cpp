/*
 * Plays one-shot effects and random background music for the game. Effects pass through MakeSound,
 * which checks the player's setting before using the one-shot source, while ChangeBgSound picks a
 * clip for the AudioSource on this object.
 */
#include "menus/SoundEffectsHelper.hpp"

#include "core/MyConstan.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<SoundEffectsHelper> SoundEffectsHelper::Instance;

void SoundEffectsHelper::fields(FieldVisitor& v) {
    v("good", good);
    v("great", great);
    v("perfect", perfect);
    v("notBad", notBad);
    v("stopCountCoin", stopCountCoin);
    v("winMinigame", winMinigame);
    v("dopMoiCaSound", dopMoiCaSound);
    v("dopMoiItemSound", dopMoiItemSound);
    v("biDopSound", biDopSound);
    v("gameWinSound", gameWinSound);
    v("gameLoseSound", gameLoseSound);
    v("buttonSound", buttonSound);
    v("songBienSound", songBienSound);
    v("bienHinhSound", bienHinhSound);
    v("botNuocSound", botNuocSound);
    v("thaCaXuongNuocSound", thaCaXuongNuocSound);
    v("samSetBgSound", samSetBgSound);
    v("eatItem1UpSound", eatItem1UpSound);
    v("bombSound", bombSound);
    v("addCoinSound", addCoinSound);
    v("eatItemUpSpeedSound", eatItemUpSpeedSound);
    v("eatItemDownSpeedSound", eatItemDownSpeedSound);
    v("bgSounds", bgSounds);
    v("bgSound", bgSound);
    v("oneshotAudio", oneshotAudio);
}

void SoundEffectsHelper::awake() {
    keepFirstInstance(Instance, *this, LaterCopy::Keep);
}

void SoundEffectsHelper::MakeSound(const AudioClipRef& clip, float volume) {
    // The setting is read on each call, so switching effects off silences the next sound without
    // telling this object. A value other than the on constant means silence.
    if (world().store.getInt(MyConstan::Key_SoundFx) != MyConstan::Value_sound_fx_on) return;
    if (oneshotAudio) oneshotAudio->playOneShot(clip, volume);
}

void SoundEffectsHelper::ChangeBgSound() {
    // An empty list would make the upper bound below -1, which is no valid index.
    if (bgSounds.empty()) return;
    auto* player = getComponent<AudioSource>();
    if (!player) return;
    // With four clips the bounds are 0 and 3, the first and last valid indexes. The draw does not
    // exclude the clip already playing.
    player->clip = bgSounds[world().random.range(0, int(bgSounds.size()) - 1)];
    player->play();
}

GR_REGISTER_COMPONENT(SoundEffectsHelper);
GR_METHOD(SoundEffectsHelper, MakeButtonSound);
GR_METHOD(SoundEffectsHelper, ChangeBgSound);

}  // namespace gr
