// screen_sheet OUT.png COLUMNS CELL_WIDTH LABEL=FILE.png...
// Scales every screenshot to CELL_WIDTH (keeping its shape), writes its label
// above it and lays the cells out row by row. Exits non-zero if a picture does
// not load, so a missing screen never passes unnoticed.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// image stays null when the file did not load, and the drawing loop then paints a red box.
struct Cell {
  std::string label;
  SDL_Surface* image = nullptr;
};

constexpr int kLabel = 28;  // label strip above each picture
constexpr int kGap = 8;

int usage() {
  std::fprintf(stderr, "usage: screen_sheet OUT.png COLUMNS CELL_WIDTH LABEL=FILE.png...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Program name, three settings and at least one picture make five.
  if (argc < 5) return usage();
  const std::string out = argv[1];
  const int columns = std::atoi(argv[2]);
  const int cellW = std::atoi(argv[3]);
  // atoi gives 0 for text without a number, so this range test turns that away too.
  if (columns < 1 || columns > 64 || cellW < 32 || cellW > 4096) return usage();
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "screen_sheet: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(SCREEN_SHEET_FONT, 18);
  if (!font) {
    std::fprintf(stderr, "screen_sheet: no font %s: %s\n", SCREEN_SHEET_FONT, TTF_GetError());
    return 1;
  }

  std::vector<Cell> cells;
  int cellH = 0;
  bool failed = false;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    // Splits at the first '=', so the file name may contain more of them.
    const auto eq = arg.find('=');
    if (eq == std::string::npos) return usage();
    Cell c{arg.substr(0, eq), nullptr};
    SDL_Surface* loaded = IMG_Load(arg.substr(eq + 1).c_str());
    if (!loaded) {
      std::fprintf(stderr, "screen_sheet: %s: %s\n", arg.c_str(), IMG_GetError());
      failed = true;
    } else {
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      // Keeps the shape: 1920x1080 at cell width 480 gives 1080 * 480 / 1920 = 270. Multiplying
      // first avoids losing the fraction, and the outer max keeps a very flat picture at least 1
      // px high.
      const int h = std::max(1, rgb->h * cellW / std::max(1, rgb->w));
      c.image = SDL_CreateRGBSurfaceWithFormat(0, cellW, h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_SoftStretchLinear(rgb, nullptr, c.image, nullptr);
      SDL_FreeSurface(rgb);
      // The tallest picture sets the height for all rows; shorter ones sit at the top of their
      // box.
      cellH = std::max(cellH, h);
    }
    cells.push_back(c);
  }
  // With no picture loaded, the red boxes take a 16:9 shape: width 320 gives 180.
  if (cellH == 0) cellH = cellW * 9 / 16;

  // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
  const int rows = (int(cells.size()) + columns - 1) / columns;
  // Each column brings its own gap, and the extra one closes the far edge.
  const int W = columns * (cellW + kGap) + kGap;
  const int H = rows * (cellH + kLabel + kGap) + kGap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 32, 36, 44));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int x = kGap + int(i % columns) * (cellW + kGap);
    const int y = kGap + int(i / columns) * (cellH + kLabel + kGap);
    if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, cells[i].label.c_str(), SDL_Color{235, 235, 235, 255})) {
      SDL_Rect at{x + 2, y + (kLabel - t->h) / 2, t->w, t->h};
      SDL_BlitSurface(t, nullptr, sheet, &at);
      SDL_FreeSurface(t);
    }
    // The blit uses just the position of box and keeps the picture's own size; the red fill below
    // uses the full size.
    SDL_Rect box{x, y + kLabel, cellW, cellH};
    if (cells[i].image) {
      SDL_BlitSurface(cells[i].image, nullptr, sheet, &box);
      // Nothing reads the picture after this blit, so it is released here.
      SDL_FreeSurface(cells[i].image);
    } else {
      SDL_FillRect(sheet, &box, SDL_MapRGB(sheet->format, 160, 30, 30));
    }
  }
  const bool saved = IMG_SavePNG(sheet, out.c_str()) == 0;
  if (!saved) std::fprintf(stderr, "screen_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
  SDL_FreeSurface(sheet);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  // A picture that failed to load gives exit status 1 even though the sheet was saved.
  return failed || !saved ? 1 : 0;
}
