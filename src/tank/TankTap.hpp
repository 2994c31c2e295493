#pragma once

namespace gr {

class Collider2D;
class World;

// The collider under a press that began this frame in the tank, or nullptr. A press
// on a panel or button belongs to it, never to a fish or coin behind it.
Collider2D* tankTapHit(World& w);

}  // namespace gr
