#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <vector>

struct SheetEntry {
  std::string label;             // path under the root, without extension
  SDL_Surface* image = nullptr;  // fitted into the cell; null when it failed to load
  bool faulty = false;           // loaded, but something in it will not show in the game
};

struct SheetLayout {
  int cell = 160;                  // square area each picture is fitted into
  int columns = 8;
  std::optional<SDL_Color> background;  // plain colour; a checker when absent
};

// Lays the entries out row by row, each picture centred in its cell with its
// label under it. The caller owns the returned surface.
SDL_Surface* composeSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout,
                          TTF_Font* font);
