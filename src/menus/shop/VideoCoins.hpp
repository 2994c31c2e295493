#pragma once
// The coin-video buttons of the shop and the map: play a rewarded video when one
// is ready, else open the connection-check popup. The ad controller is reached by
// name here, in one place, until it is part of the build.
namespace gr {

class World;

void askVideoForCoins(World& world);

}  // namespace gr
