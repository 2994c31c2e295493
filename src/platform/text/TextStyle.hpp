#pragma once
#include <SDL_pixels.h>

#include <string>

namespace gr {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// How a block of text looks and where it sits in its box.
struct TextStyle {
    // "" or "Arial.ttf" (the built-in font) select the default chain; any
    // other name falls back to it with one error line naming it.
    std::string font;
    int size = 24;  // pixels per em (clamped to 1..512)
    bool bold = false;
    SDL_Color color{255, 255, 255, 255};
    int outline = 0;  // outline thickness in pixels around every glyph, 0 for none (max 64)
    SDL_Color outlineColor{0, 0, 0, 255};
    // The box. 0 means "as large as the text" in that direction. The rendered
    // surface has the box size; text outside it is clipped.
    int width = 0;
    int height = 0;
    bool wrap = true;  // wrap lines at the box width (only when width > 0)
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    float lineSpacing = 1.0f;  // distance between baselines, in line heights
    // Optional language code ("ja", "zh-TW", "ko", ...) choosing the regional
    // forms of CJK glyphs. Empty: Japanese forms when the text has kana,
    // Korean when it has Hangul, Simplified Chinese otherwise.
    std::string language;
};

}  // namespace gr
