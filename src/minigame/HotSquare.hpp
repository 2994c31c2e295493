#pragma once
// A hot surface: water drops that touch an object tagged "Hot" evaporate, each
// with a puff from a small pool of steam effects.
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/liquid/LiquidWorld.hpp"

namespace gr {

class Collider2D;
class ParticleSystem;

class HotSquare : public Component {
    GR_COMPONENT(HotSquare)
public:
    std::vector<Ref<ParticleSystem>> SteamPS;  // slot 0 set in the scene, the rest cloned from it
    Color c{1, 0, 0, 0.5f};

    void fields(FieldVisitor& v) override;
    void start() override;

    // Wired to the liquid's contact notice (LiquidContactNotice, method "DeleteOnCollide").
    void DeleteOnCollide(LiquidDrop drop, Collider2D& other);
    void Delete(LiquidDrop drop);
};

}  // namespace gr
