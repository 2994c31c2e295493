#pragma once
// Every effect clip, one function each, named as the clip. Each seeds its own
// generator, so the clips do not depend on one another or on render order.

#include "Dsp.hpp"

namespace sfx::effects {

// Minigame grades, from the mildest to the best.
Mono notBad();
Mono good();
Mono great();
Mono perfect();
Mono stopCountCoin();
Mono winMinigame();
Mono dopMoiCaSound();
Mono dopMoiItemSound();
Mono biDopSound();
Mono gameWinSound();
Mono gameLoseSound();
Mono buttonSound();
Mono songBienSound();
Mono bienHinhSound();
Mono botNuocSound();
Mono thaCaXuongNuocSound();
Mono samSetBgSound();
Mono eatItem1UpSound();
Mono bombSound();
Mono addCoinSound();
Mono eatItemUpSpeedSound();
Mono eatItemDownSpeedSound();
Mono fireworks();
Mono minigameWin();

// Loops: exactly one period long.
Mono coinCount();
Mono penSound();
Mono tapWater();

}  // namespace sfx::effects
