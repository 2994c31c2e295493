#pragma once
// The rules ocean level data must keep (run by gulpreef --check-data on every
// scene named "Level1" … "Level40").
#include <string>

namespace gr {

class World;
struct Diagnostics;

void checkOceanLevel(World& world, const std::string& scene, const std::string& file, Diagnostics& diag);

}  // namespace gr
