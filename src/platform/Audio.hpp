#pragma once
// Sound on SDL2_mixer; headless runs use a silent backend that records what played.
namespace gr {

class World;

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    bool init(bool headless);
    void shutdown();

private:
    World& world_;
};

}  // namespace gr
