#pragma once
#include <SDL_pixels.h>

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace gr {

// Glyph coverage of one colour layer (fill or outline) of a text block.
// Overlapping glyphs take the larger coverage, so runs that touch leave no seams.
class CoverageLayer {
public:
    CoverageLayer(int width, int height);

    // Adds the alpha of an ARGB8888 glyph surface with its top-left at (x, y).
    void add(const SDL_Surface* glyphs, int x, int y);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const { return alpha_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> alpha_;
};

// An ARGB8888 surface with straight (not premultiplied) alpha: the fill layer
// in its colour drawn over the outline layer in its colour. Caller frees it.
SDL_Surface* composeText(const CoverageLayer& fill, SDL_Color fillColor, const CoverageLayer* outline,
                         SDL_Color outlineColor);

}  // namespace gr
