/*
 * Draws labelled pictures in a grid on one new surface. composeSheet works out the grid, floods
 * the surface with the frame colour, then paints a background, a picture or cross, a label strip
 * and the label text for each entry. That order matters because later steps paint over earlier
 * ones, and the gaps between cells are just frame colour left showing. The entries' surfaces stay
 * with the caller, but their blend mode is changed on the way.
 */
#include "Sheet.hpp"

#include <algorithm>

namespace {

constexpr int kPad = 6;
constexpr int kChecker = 8;

void fill(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// Without a background colour the checker shows through transparent parts of a picture. Edge tiles
// are cut to the cell: at 100 px the tile at x = 96 is 4 px wide.
void paintCellBackground(SDL_Surface* sheet, SDL_Rect r, const SheetLayout& layout) {
  if (layout.background) {
    fill(sheet, r, *layout.background);
    return;
  }
  const SDL_Color light{0xf2, 0xf2, 0xf2, 0xff}, dark{0xc8, 0xc8, 0xc8, 0xff};
  for (int y = 0; y < r.h; y += kChecker) {
    for (int x = 0; x < r.w; x += kChecker) {
      // Column plus row parity alternates the tiles: (1,0) is dark, (1,1) is light again.
      bool odd = ((x / kChecker) + (y / kChecker)) % 2;
      fill(sheet, {r.x + x, r.y + y, std::min(kChecker, r.w - x), std::min(kChecker, r.h - y)},
           odd ? dark : light);
    }
  }
}

// Labels longer than the cell are split at the last '/' and, if still too
// wide, squeezed to fit, so every name stays complete.
void drawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& label, SDL_Rect area,
               SDL_Color ink) {
  std::vector<std::string> lines{label};
  int w = 0;
  TTF_SizeUTF8(font, label.c_str(), &w, nullptr);
  size_t slash = label.rfind('/');
  if (w > area.w && slash != std::string::npos) {
    // The slash stays on the first line, so "fish/big/blue" becomes "fish/big/" and "blue".
    lines = {label.substr(0, slash + 1), label.substr(slash + 1)};
  }
  const int lineH = TTF_FontLineSkip(font);
  int y = area.y;
  for (const auto& line : lines) {
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, line.c_str(), ink);
    // A line that cannot be rendered takes no height, so the next one moves up.
    if (!text) continue;
    SDL_Rect dst{area.x + std::max(0, (area.w - text->w) / 2), y, std::min(text->w, area.w), text->h};
    if (text->w > area.w) {
      SDL_BlitScaled(text, nullptr, sheet, &dst);
    } else {
      SDL_BlitSurface(text, nullptr, sheet, &dst);
    }
    SDL_FreeSurface(text);
    y += lineH;
  }
}

}  // namespace

SDL_Surface* composeSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout,
                          TTF_Font* font) {
  const int count = static_cast<int>(entries.size());
  // Three entries with 8 columns give a sheet 3 wide. The lower bound of 1 keeps an empty list
  // from dividing by zero.
  const int columns = std::max(1, std::min(layout.columns, count));
  // Rounds up: 10 entries in 4 columns need 13 / 4 = 3 rows.
  const int rows = std::max(1, (count + columns - 1) / columns);
  // Room for two lines, the most drawLabel makes from one label.
  const int labelH = 2 * TTF_FontLineSkip(font);
  const int stepX = layout.cell + kPad;
  const int stepY = layout.cell + labelH + kPad;

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kPad + columns * stepX, kPad + rows * stepY,
                                                      32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return nullptr;
  const SDL_Color frame{0x5a, 0x5a, 0x5a, 0xff};
  fill(sheet, {0, 0, sheet->w, sheet->h}, frame);

  for (int i = 0; i < count; ++i) {
    const SheetEntry& e = entries[i];
    const int x = kPad + (i % columns) * stepX;
    const int y = kPad + (i / columns) * stepY;
    SDL_Rect cell{x, y, layout.cell, layout.cell};
    paintCellBackground(sheet, cell, layout);
    if (e.image) {
      SDL_Rect dst{x + (layout.cell - e.image->w) / 2, y + (layout.cell - e.image->h) / 2,
                   e.image->w, e.image->h};
      // Blending lets the background show through where the picture is transparent.
      SDL_SetSurfaceBlendMode(e.image, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(e.image, nullptr, sheet, &dst);
    } else {
      // A failed sprite shows as a red cross so it cannot be overlooked.
      const SDL_Color red{0xe6, 0x39, 0x46, 0xff};
      for (int t = 0; t < layout.cell; ++t) {
        fill(sheet, {x + t, y + t, 2, 2}, red);
        fill(sheet, {x + layout.cell - 2 - t, y + t, 2, 2}, red);
      }
    }
    fill(sheet, {x, y + layout.cell, layout.cell, labelH}, {0xff, 0xff, 0xff, 0xff});
    const bool bad = e.faulty || !e.image;
    drawLabel(sheet, font, e.label, {x + 1, y + layout.cell, layout.cell - 2, labelH},
              bad ? SDL_Color{0xe6, 0x39, 0x46, 0xff} : SDL_Color{0x16, 0x23, 0x3f, 0xff});
  }
  return sheet;
}
