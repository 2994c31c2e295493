#pragma once

#include <vector>

#include "Music.hpp"

namespace sfx {

// The game's music loops, by clip name: music_level, music_menu, music_bg_1..3.
std::vector<Track> musicTracks();

}  // namespace sfx
