/*
 * Turns glyph surfaces into one finished text image in two stages. CoverageLayer::add() gathers
 * the alpha of glyph surfaces into a byte per pixel, and composeText() then colours one or two
 * such layers and blends them into a new surface. Colour enters only in the second stage, so the
 * RGB of the glyph surfaces is ignored. Both layers must have the same size, because composeText()
 * takes its bounds from the fill and at() checks none.
 */
#include "platform/text/TextRaster.hpp"

#include <SDL_surface.h>

#include <algorithm>

namespace gr {

CoverageLayer::CoverageLayer(int width, int height)
    : width_(width), height_(height), alpha_(static_cast<std::size_t>(width) * height, 0) {}

void CoverageLayer::add(const SDL_Surface* glyphs, int x, int y) {
    if (!glyphs || glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // Clips to the layer, so glyphs may hang over any edge. With x = -3 the loop starts at px = 0
    // and reads source column 3.
    const int x0 = std::max(0, x), x1 = std::min(width_, x + glyphs->w);
    const int y0 = std::max(0, y), y1 = std::min(height_, y + glyphs->h);
    for (int py = y0; py < y1; ++py) {
        // The pitch counts bytes and may include padding, so rows are stepped on a byte pointer
        // before the cast.
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) +
                                                          static_cast<std::ptrdiff_t>(py - y) * glyphs->pitch);
        std::uint8_t* dst = &alpha_[static_cast<std::size_t>(py) * width_];
        for (int px = x0; px < x1; ++px) {
            const auto a = static_cast<std::uint8_t>(src[px - x] >> 24);
            if (a > dst[px]) dst[px] = a;
        }
    }
}

SDL_Surface* composeText(const CoverageLayer& fill, SDL_Color fillColor, const CoverageLayer* outline,
                         SDL_Color outlineColor) {
    const int w = fill.width(), h = fill.height();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const Uint32 fa = fillColor.a, oa = outlineColor.a;
    const Uint32 fillRgb = Uint32{fillColor.r} << 16 | Uint32{fillColor.g} << 8 | fillColor.b;
    const Uint32 outlineRgb = Uint32{outlineColor.r} << 16 | Uint32{outlineColor.g} << 8 | outlineColor.b;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            // Coverage times colour alpha, rounded: 128 * 128 gives (16384 + 127) / 255 = 64.
            const Uint32 sa = (fill.at(x, y) * fa + 127) / 255;
            const Uint32 da = outline ? (outline->at(x, y) * oa + 127) / 255 : 0;
            // Most pixels are one layer alone; only edges of the fill over the outline need mixing.
            if (da == 0 || sa == 255) {
                row[x] = sa == 0 ? 0 : sa << 24 | fillRgb;
                continue;
            }
            if (sa == 0) {
                row[x] = da << 24 | outlineRgb;
                continue;
            }
            // Porter-Duff "over" in straight alpha, scaled by 255.
            const Uint32 under = da * (255 - sa);          // /255 gives the outline's share
            const Uint32 a255 = sa * 255 + under;          // result alpha * 255
            // White at sa = 128 over opaque black: under = 32385, a255 = 65025, channel = 128,
            // alpha = 255. The largest sum is near 16.6 million, so 32 bits are enough.
            auto mix = [&](Uint32 fc, Uint32 oc) { return (fc * sa * 255 + oc * under + a255 / 2) / a255; };
            const Uint32 r = mix(fillColor.r, outlineColor.r);
            const Uint32 g = mix(fillColor.g, outlineColor.g);
            const Uint32 b = mix(fillColor.b, outlineColor.b);
            const Uint32 a = (a255 + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

}  // namespace gr
