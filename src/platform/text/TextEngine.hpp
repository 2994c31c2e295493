#pragma once
// Text in every language of the game: a chain of fallback fonts, shaping of
// complex scripts, line wrapping at real break points, alignment in a box,
// outline, and a cache of rendered blocks.
//
//   gr::TextEngine text;                       // once, after SDL is up
//   gr::TextStyle style;
//   style.size = 32; style.width = 400; style.align = gr::HAlign::Center;
//   gr::SurfacePtr s = text.render("Xin chào! สวัสดี 你好", style);
//   SDL_CreateTextureFromSurface(renderer, s.get());   // blend mode BLEND
//   ...
//   text.shutdown();                           // before TTF/SDL go away
//
// Fonts. Each character takes the first font of the chain that has it: Noto
// Sans (Latin with Vietnamese, Cyrillic, Greek), Noto Sans CJK, Noto Sans
// Thai, Noto Sans Devanagari, then DejaVu Sans. Each font is looked up in a
// list of paths; a slot whose file is missing is reported with one error line
// and the game goes on with the others. Bold uses the bold files. Text is
// shaped per run with HarfBuzz (when SDL_ttf has it) in the run's script, so
// Thai marks stack and Devanagari forms conjuncts. Left-to-right only.
//
// Rendered surfaces are ARGB8888 with straight (not premultiplied) alpha, as
// SDL_BLENDMODE_BLEND expects. They are shared with the cache: treat them as
// read-only; copy one before changing its pixels.
//
// Not thread-safe: use it from the main loop.

#include <SDL_surface.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/text/FontCatalog.hpp"
#include "platform/text/SurfaceCache.hpp"
#include "platform/text/TextLayout.hpp"
#include "platform/text/TextStyle.hpp"

namespace gr {

class FontLibrary;
class LineBreaker;

struct TextSize {
    int width = 0;
    int height = 0;
};

class TextEngine {
public:
    // Starts SDL_ttf (it counts its users) and finds the font files; fonts
    // open on first use.
    explicit TextEngine(FontCatalog catalog = FontCatalog::system());
    ~TextEngine();  // calls shutdown()
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Lines, runs and sizes of a UTF-8 text, without drawing it.
    TextLayout layout(std::string_view utf8, const TextStyle& style);
    // Size of the text itself (not of the box), outline included.
    TextSize measure(std::string_view utf8, const TextStyle& style);

    // The text drawn into a surface of the layout's width x height (at least
    // 1 x 1). The same text and style give the cached surface back.
    // nullptr only if SDL cannot allocate the surface.
    SurfacePtr render(std::string_view utf8, const TextStyle& style);
    // Draws an existing layout (not cached).
    SurfacePtr render(const TextLayout& layout);

    // The characters of a UTF-8 text that no font of the chain has, each once,
    // in order of appearance. Line breaks and invisible joiners don't count.
    std::u32string missingCharacters(std::string_view utf8, bool bold = false);

    // Which file a slot uses (empty: none found).
    std::string fontFile(FontSlot slot, bool bold = false);
    // Whether SDL_ttf shapes text (HarfBuzz). Without it Thai and Devanagari
    // still show every character, but without proper mark placement.
    static bool hasShaping();

    // Limits of the rendered-block cache (default 256 blocks, 32 MiB); 0 turns it off.
    void setCacheLimits(std::size_t maxEntries, std::size_t maxBytes);
    void clearCache();
    std::size_t cachedBlocks() const { return cache_.size(); }

    // Closes every font, drops the cache and stops SDL_ttf. Using the engine
    // afterwards starts it again.
    void shutdown();

private:
    void start();
    bool knownFont(const std::string& name);

    FontCatalog catalog_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<LineBreaker> breaker_;
    SurfaceCache cache_;
    std::set<std::string> reportedFonts_;
    bool started_ = false;
};

}  // namespace gr
