#pragma once
// What both level end screens ask of the rest of the game: the ad controller, the
// share sheet, the minigame entry and the "+500" captions of the share buttons.
#include <functional>
#include <string>

namespace gr {

class Store;
class Button;
class Component;

namespace endscreen {

constexpr int lastOceanLevel = 40;

void showAdsFull();
// True when a rewarded video is ready to play; false without an ad controller.
bool rewardedVideoReady();
// Asks for a coin video. The ad controller pays for a video watched to its end;
// onPaid runs once, when those coins reach the wallet, so the screen can announce them.
void showVideoGetCoin(Component& screen, std::function<void()> onPaid);
void openCheckInternet();

// Shares the store page with an empty text.
void shareStoreLink();

// The stored minigame level, rewritten as 1 when it is outside 1..100.
int minigameLevelToPlay(Store& store);

// "+" and the share reward on every direct child of the button that has a text.
void setShareText(Button* button);

}  // namespace endscreen
}  // namespace gr
