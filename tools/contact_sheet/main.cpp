// contact_sheet OUT.png [--root assets/sprites] [--dir SUBFOLDER]... [--cell PX]
//               [--columns N] [--bg RRGGBB]
// Draws every SVG below the root (or the named subfolders) into one labelled
// grid, prints each file's native size, and exits non-zero if any SVG failed.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Sheet.hpp"
#include "SvgLint.hpp"

namespace fs = std::filesystem;

namespace {

// Cell size and column count start from the SheetLayout defaults. An empty out means no output
// file has been given yet.
struct Options {
  std::string out;
  fs::path root = "assets/sprites";
  std::vector<std::string> dirs;
  SheetLayout layout;
};

// Returns the exit status for main to pass on: 2 for a bad command line, against 1 for work that
// failed.
int usage(const char* why) {
  std::cerr << "contact_sheet: " << why << "\n"
            << "usage: contact_sheet OUT.png [--root DIR] [--dir SUBFOLDER]... [--cell PX]"
               " [--columns N] [--bg RRGGBB]\n";
  return 2;
}

// The length and digit checks come first, so stoul cannot throw and a sign or "0x" is refused. For
// "ff8000" the shifts give 0xff, 0xff80 cut to 0x80, and 0x00.
std::optional<SDL_Color> parseColour(const std::string& hex) {
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return std::nullopt;
  }
  unsigned long v = std::stoul(hex, nullptr, 16);
  return SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 0xff};
}

std::optional<int> parsePositive(const std::string& s, int lo, int hi) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // An empty string needs its own test, because strtol then leaves end on the terminator as if all
  // had been read. "12px" fails on *end, and a number too big for long is clamped by strtol and
  // fails the range test.
  if (s.empty() || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

// Stops at the first mistake, puts the reason in error and returns nothing. A repeated --dir adds
// a folder, while the other options keep the last value given.
std::optional<Options> parseArgs(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i forward through the reference capture, so the loop does not read the value again as
    // an argument. The next word is taken as it is, even if it starts with a dash.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--root" || a == "--dir" || a == "--cell" || a == "--columns" || a == "--bg") {
      auto v = value();
      if (!v) {
        error = a + " needs a value";
        return std::nullopt;
      }
      if (a == "--root") {
        o.root = *v;
      } else if (a == "--dir") {
        o.dirs.push_back(*v);
      } else if (a == "--cell") {
        auto n = parsePositive(*v, 16, 2048);
        if (!n) { error = "--cell must be 16..2048"; return std::nullopt; }
        o.layout.cell = *n;
      } else if (a == "--columns") {
        auto n = parsePositive(*v, 1, 256);
        if (!n) { error = "--columns must be 1..256"; return std::nullopt; }
        o.layout.columns = *n;
      } else {
        auto c = parseColour(*v);
        if (!c) { error = "--bg must be RRGGBB"; return std::nullopt; }
        o.layout.background = c;
      }
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (o.out.empty()) {
      o.out = a;
    } else {
      error = "more than one output file";
      return std::nullopt;
    }
  }
  if (o.out.empty()) {
    error = "no output file";
    return std::nullopt;
  }
  return o;
}

// A missing folder clears ok and is skipped, so the remaining folders still reach the sheet. ok is
// never set back to true here.
std::vector<fs::path> findSvgs(const Options& o, bool& ok) {
  std::vector<fs::path> files;
  std::vector<fs::path> starts;
  if (o.dirs.empty()) starts.push_back(o.root);
  for (const auto& d : o.dirs) starts.push_back(o.root / d);
  for (const auto& start : starts) {
    std::error_code ec;
    if (!fs::is_directory(start, ec)) {
      std::cerr << "contact_sheet: no folder " << start.string() << "\n";
      ok = false;
      continue;
    }
    for (const auto& e : fs::recursive_directory_iterator(start, ec)) {
      if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    }
  }
  // Directory order is unspecified, so sorting keeps the sheet's layout the same between runs. It
  // also puts equal paths side by side, as unique needs, when --dir names overlap, such as "fish"
  // and "fish/big".
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// Looks for one pixel that is not fully transparent. It reads 4 bytes per pixel, which holds
// because loadSprite converts to RGBA32 first. A surface that cannot be locked counts as drawing
// something, so it raises no complaint.
bool drawsAnything(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return true;
  bool any = false;
  for (int y = 0; y < s->h && !any; ++y) {
    // pitch is the row length in bytes and may include padding, so it cannot be replaced by w * 4.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w && !any; ++x) {
      Uint32 px = 0;
      SDL_memcpy(&px, row + x * 4, 4);
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
      any = a != 0;
    }
  }
  SDL_UnlockSurface(s);
  return any;
}

// Loads one SVG fitted into a cell. On failure says why on stderr and returns null.
SDL_Surface* loadSprite(const fs::path& file, const std::string& label, int cell, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  // May run several times for one file; it reports and clears ok but does not stop the load.
  auto fail = [&](const std::string& why) {
    std::cerr << label << ".svg: " << why << "\n";
    ok = false;
  };
  if (!in) {
    fail("cannot read the file");
    return nullptr;
  }

  SvgLintResult lint = lintSvg(text);
  std::cout << label << "  ";
  if (lint.width && lint.height) {
    std::cout << *lint.width << "x" << *lint.height << "\n";
  } else {
    std::cout << "?x?\n";
  }
  // Lint problems alone do not end the load: the picture is still returned, and its label turns
  // red on the sheet.
  for (const auto& p : lint.problems) fail(p);

  // SDL reads this memory in place without copying it, so text must outlive rw.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, cell, cell) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    fail(std::string("does not load: ") + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!image) {
    fail(std::string("cannot convert: ") + SDL_GetError());
    return nullptr;
  }
  // An empty picture is still returned, flagged through ok.
  if (!drawsAnything(image)) fail("draws nothing");
  return image;
}

}  // namespace

// The sheet is composed and saved even when some sprites failed, so the failures can be seen on
// it; the exit status still reports them.
int main(int argc, char** argv) {
  std::string error;
  auto opts = parseArgs(argc, argv, error);
  if (!opts) return usage(error.c_str());

  // The final 0 keeps a driver already set in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::cerr << "contact_sheet: cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  // Scales the text with the cell within 8 to 14: a cell of 16 gives 1, raised to 8; 100 gives 9;
  // 160 gives 14.
  const int fontPx = std::clamp(opts->layout.cell / 11, 8, 14);
  TTF_Font* font = TTF_OpenFont(CONTACT_SHEET_FONT, fontPx);
  if (!font) {
    std::cerr << "contact_sheet: cannot open font " << CONTACT_SHEET_FONT << ": " << TTF_GetError() << "\n";
    return 1;
  }

  bool ok = true;
  std::vector<SheetEntry> entries;
  for (const auto& file : findSvgs(*opts, ok)) {
    // Under root "assets/sprites", "assets/sprites/fish/blue.svg" becomes "fish/blue".
    // generic_string uses '/' on each platform, and drawLabel splits at that character.
    fs::path rel = file.lexically_relative(opts->root);
    std::string label = rel.replace_extension().generic_string();
    // A fresh flag per file keeps one bad sprite from marking the ones after it as faulty.
    bool fileOk = true;
    SDL_Surface* image = loadSprite(file, label, opts->layout.cell, fileOk);
    entries.push_back({label, image, !fileOk});
    ok = ok && fileOk;
  }
  if (entries.empty()) {
    std::cerr << "contact_sheet: no SVG found\n";
    ok = false;
  }

  SDL_Surface* sheet = composeSheet(entries, opts->layout, font);
  if (!sheet || IMG_SavePNG(sheet, opts->out.c_str()) != 0) {
    std::cerr << "contact_sheet: cannot write " << opts->out << ": " << SDL_GetError() << "\n";
    ok = false;
  }
  // The pictures can go once composeSheet has copied their pixels. SDL_FreeSurface ignores null,
  // so failed sprites and a failed sheet need no test.
  for (auto& e : entries) SDL_FreeSurface(e.image);
  SDL_FreeSurface(sheet);
  TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  std::cerr << "contact_sheet: " << entries.size() << " sprites, " << (ok ? "all fine" : "problems above")
            << "\n";
  return ok ? 0 : 1;
}
