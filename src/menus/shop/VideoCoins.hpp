#pragma once
// The coin-video buttons of the shop and the map: play a rewarded video when one
// is ready, else open the connection-check popup (the ad controller decides).
namespace gr {

void askVideoForCoins();

}  // namespace gr
