#pragma once
// The world's software rasteriser: textured, tinted triangles and quads drawn
// straight into a 32-bit ARGB surface. SDL's own software renderer is fast only
// for unscaled copies; sprites here are rotated, mirrored and scaled freely,
// particles by the hundred, so the hot loops are ours.
//
// Images are premultiplied ARGB (0xAARRGGBB). Sampling is nearest-texel unless
// asked to filter: the sprite cache rasterises every SVG close to the size it
// is drawn at, so a texel is about a pixel; rotated pictures filter their edges. Pixel centres are at +0.5; a pixel is covered when
// its centre is inside the shape (shared edges are drawn once).
#include <cstdint>
#include <vector>

namespace gr {

struct SoftImage {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // premultiplied ARGB, row-major, top row first
    bool opaque = false;            // every texel has alpha 255
    // Per row, the longest run [from, to) of texels with alpha 255: drawn texel
    // for pixel, that part is copied, not blended (a background is opaque but
    // for its antialiased rim). Empty: not known, everything blends.
    struct Run {
        int from = 0, to = 0;
    };
    std::vector<Run> solid;
    // The smallest box [x0, x1) x [y0, y1) holding every texel that is not fully
    // clear: outside it a span draws nothing. Not known unless inkKnown.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Box ink;
    bool inkKnown = false;
    std::size_t bytes() const { return px.size() * 4 + solid.size() * sizeof(Run); }
    // Whether texels [x0, x1) of row y all have alpha 255.
    bool solidSpan(int y, int x0, int x1) const {
        if (opaque) return y >= 0 && y < h && x0 >= 0 && x1 <= w;
        if (y < 0 || y >= int(solid.size())) return false;
        return x0 >= solid[std::size_t(y)].from && x1 <= solid[std::size_t(y)].to;
    }
};

enum class BlendMode { Alpha, Additive };

// Colour in 0..1, straight alpha.
struct RasterColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct RasterVertex {
    float x = 0, y = 0;  // target pixels, y down
    float u = 0, v = 0;  // 0..1 across the image
    RasterColor c;
};

struct RasterOptions {
    BlendMode blend = BlendMode::Alpha;
    bool desaturate = false;  // grey look (luminance of the texel)
    bool filter = false;      // bilinear sampling (rotated or scaled images); nearest otherwise
};

class SoftRaster {
public:
    // Draws into caller-owned ARGB8888 pixels.
    void setTarget(std::uint32_t* pixels, int width, int height, int pitchBytes);
    int width() const { return w_; }
    int height() const { return h_; }

    void clear(RasterColor c);
    // Drawing is limited to this rectangle (default: the whole target).
    void setClip(int x, int y, int w, int h);
    void resetClip();

    // One triangle; colours and texture coordinates are interpolated.
    // image may be null: a plain coloured triangle.
    void triangle(const SoftImage* image, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const RasterOptions& o = {});
    // A parallelogram given by three corners (p0, p1 = p0 + edge u, p3 = p0 + edge v)
    // with one colour: the common case of a sprite or a particle. The fourth
    // corner is implied. Faster than two triangles and seamless.
    void quad(const SoftImage* image, const RasterVertex& p0, const RasterVertex& p1, const RasterVertex& p3,
              RasterColor color, const RasterOptions& o = {});
    // An untextured triangle of a wide line. side is -1 .. 1 across the line and
    // edge the distance in pixels from its middle to where the coverage reaches
    // 0 (half the width plus half a pixel), both given at each corner; coverage
    // is edge * (1 - |side|), clamped to 0..1: lines come out anti-aliased.
    void lineTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const float side[3],
                      const float edge[3], const RasterOptions& o = {});
    // Indexed triangles (a lit sprite grid, a particle batch).
    void mesh(const SoftImage* image, const RasterVertex* v, const int* indices, int indexCount,
              const RasterOptions& o = {});

    // Pixels written since setTarget (for tests and the benchmark).
    std::uint64_t pixelsTouched() const { return touched_; }
    // Every span drawn the plain way, chunk by chunk, without the shortcuts
    // (clear margins skipped, filtered spans fused, rows copied whole): the
    // reference the shortcuts are tested against. All rasterisers and the lit
    // frame's light pass, this thread.
    static void useReferenceSpans(bool on);
    static bool referenceSpans();

private:
    template <class Span>
    void fillPolygon(const float* xs, const float* ys, int n, Span&& span);

    std::uint32_t* px_ = nullptr;
    int w_ = 0, h_ = 0, pitch_ = 0;  // pitch in pixels
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::uint64_t touched_ = 0;
};

// Premultiplies straight-alpha ARGB8888 pixels (and finds the opaque runs).
void premultiplyInto(SoftImage& out, const std::uint32_t* argb, int w, int h, int pitchBytes);
// Sets out.opaque, out.solid and out.ink from its pixels.
void findSolidRuns(SoftImage& out);
// A filtered texel: p00..p10 across, p01..p11 below, weighed by fx and fy
// (0..255, towards the second). What a filtered span draws, to the bit.
std::uint32_t bilinearTexel(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fx,
                            std::uint32_t fy);

}  // namespace gr
