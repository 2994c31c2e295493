#pragma once
// Drawing of user-interface pictures straight into a 32-bit ARGB frame.
//
// SDL's software renderer blends a scaled picture several times slower than a
// plain copy; the interface draws hundreds of them a frame, mostly unrotated
// and about texel for pixel. These draw the same pixels as SDL's scaled copy:
// nearest texel, picked with SDL's own stepping, so a widget looks the same
// on either path (blends may round one level apart).
#include <cstdint>
#include <vector>

#include "platform/render/SoftRaster.hpp"

namespace gr {

// Colour and alpha as bytes (straight alpha), as SDL's colour and alpha mods.
struct UiTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

struct UiPixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class UiRaster {
public:
    void setTarget(std::uint32_t* pixels, int width, int height, int pitchBytes);
    bool hasTarget() const { return px_ != nullptr; }
    // Drawing is limited to this rectangle, within the target (null: the whole target).
    void setClip(const UiPixelRect* clip);

    // Texels src of a premultiplied image over the pixels dst, scaled by
    // nearest texel and mirrored when asked; the tint multiplies the texels.
    void blit(const SoftImage& image, UiPixelRect src, UiPixelRect dst, UiTint tint, bool flipX = false,
              bool flipY = false);
    // A rectangle of one colour, blended (see blendFill).
    void fill(UiPixelRect r, UiTint colour);

    std::uint64_t pixelsTouched() const { return touched_; }

private:
    std::uint32_t* px_ = nullptr;
    int w_ = 0, h_ = 0, pitch_ = 0;  // pitch in pixels
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::uint64_t touched_ = 0;
    std::vector<int> cols_;               // texel column of each drawn pixel
    std::vector<std::uint32_t> row_;      // texels of one drawn row
};

// The blends, exposed for tests. d is the frame, s premultiplied texels.
// s over d: s + floor(d * (255 - s.a) / 255) per channel.
void uiBlendRun(std::uint32_t* d, const std::uint32_t* s, int n);
// s times the tint's colour, then its alpha (each floored, as SDL's modulated
// blit: exact for opaque texels), then over d.
void uiBlendRunTinted(std::uint32_t* d, const std::uint32_t* s, int n, UiTint tint);
// A straight colour over d, as SDL's blended rectangle fill: colour channels
// premultiplied by floor(c * a / 255), then as uiBlendRun.
void uiBlendFill(std::uint32_t* d, int n, UiTint colour);

}  // namespace gr
