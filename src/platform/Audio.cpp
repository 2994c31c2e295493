/*
 * Keeps a reference to a World, which must outlive this object.
 */
#include "platform/Audio.hpp"

namespace gr {

AudioSystem::AudioSystem(World& world) : world_(world) {}
AudioSystem::~AudioSystem() = default;
bool AudioSystem::init(bool) { return true; }
void AudioSystem::shutdown() {}

}  // namespace gr
