/*
 * Draws the liquid in software, straight into the frame's 32-bit pixels. prepare() decides whether
 * there is anything to draw and draw() hands the locked surface to drawInto(). That adds each
 * particle to a coarse grid of density and weighted colour, then walks the touched cells and turns
 * the interpolated density into a distance from the edge in pixels. The grid has to be all zero
 * between calls, because particles are added onto what it holds.
 */
#include "platform/liquid/LiquidSurface.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/liquid/LiquidWorld.hpp"
#include "platform/render/Renderer.hpp"

namespace gr {

GR_REGISTER_COMPONENT(LiquidSurface);

void LiquidSurface::fields(FieldVisitor& v) {
    v("sortingOrder", sortingOrder);
    v("threshold", threshold);
    v("blobScale", blobScale);
    v("outlineWidth", outlineWidth);
    v("outlineColor", outlineColor);
    v("fillAlpha", fillAlpha);
    v("steamColor", steamColor);
    v("cellSize", cellSize);
}

void LiquidSurface::start() {
    // Kept as an inverse, so that drawInto can multiply the current transform by it and get only
    // the movement since the start.
    startInverse_ = transform().worldToLocal();
    haveStart_ = true;
}

void LiquidSurface::onEnable() { world().renderer().addDrawable(this); }
void LiquidSurface::onDisable() { world().renderer().removeDrawable(this); }

bool LiquidSurface::prepare(const DrawContext& ctx) {
    LiquidWorld* l = LiquidWorld::find(world());
    // find() does not create a liquid, so a scene without one costs nothing here.
    if (!l || l->liveCount() == 0 || !ctx.view || !ctx.view->hasCamera) return false;
    // drawDepth() returns this stored value, so it is as fresh as the last prepare() that got this
    // far.
    depth_ = transform().position().z;
    return true;
}

void LiquidSurface::draw(DrawContext& ctx) {
    LiquidWorld* l = LiquidWorld::find(world());
    SDL_Surface* s = world().renderer().frameSurface();
    if (!l || !ctx.raster || !s || !ctx.view) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // SDL gives the pitch in bytes and drawInto counts in pixels of four bytes.
    drawInto(*l, *ctx.view, static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

namespace {

inline std::uint32_t blend(std::uint32_t dst, float r, float g, float b, float a) {
    // Straight colour over an opaque-or-not ARGB destination (premultiplied store).
    float ia = 1 - a;
    float dr = float((dst >> 16) & 255), dg = float((dst >> 8) & 255), db = float(dst & 255), da = float(dst >> 24);
    // Clamping comes before the rounding, so the largest value is 255.5, which truncates to 255
    // and cannot spill into the next channel.
    auto ch = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return (ch(255 * a + da * ia) << 24) | (ch(r * 255 * a + dr * ia) << 16) | (ch(g * 255 * a + dg * ia) << 8) |
           ch(b * 255 * a + db * ia);
}

}  // namespace

void LiquidSurface::drawInto(LiquidWorld& liquid, const FrameView& view, std::uint32_t* pixels, int width, int height,
                             int pitch) {
    // The clamp also keeps a cell size of 0 from the scene data out of the divisions below.
    const int cs = std::clamp(cellSize, 2, 8);
    // One node more than the cells, and one cell more for a remainder. A width of 1282 with cells
    // of 4 gives 322 nodes, and cell 320 covers the last two pixels.
    gw_ = width / cs + 2;
    gh_ = height / cs + 2;
    const std::size_t nodes = std::size_t(gw_) * std::size_t(gh_);
    // The old contents can stay when the size matches, because each call clears what it wrote.
    if (field_.size() != nodes) {
        field_.assign(nodes, 0);
        red_.assign(nodes, 0);
        green_.assign(nodes, 0);
        blue_.assign(nodes, 0);
        steam_.assign(nodes, 0);
    }

    // Where the object has been moved (and scaled) since it started, the picture goes too.
    Mat4 move = haveStart_ ? transform().localToWorld() * startInverse_ : Mat4{};
    // The images of the origin and of the x axis give the scale. An object that started at x = 2
    // and now stands at x = 5 shifts the picture by 3, while the particles themselves stay where
    // they are.
    Vec3 ox = move.point({0, 0, 0});
    Vec3 ax = move.point({1, 0, 0}) - ox;
    float zoom = std::sqrt(ax.x * ax.x + ax.y * ax.y);

    // ---- splat every particle into the grid
    int minX = gw_, minY = gh_, maxX = -1, maxY = -1;
    const auto& slots = liquid.slots();
    const auto& pos = liquid.positions();
    const auto& col = liquid.colors();
    const auto& rad = liquid.radii();
    const auto& st = liquid.states();
    const float inv = 1.0f / float(cs);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].live || !slots[i].enabled) continue;
        Vec3 w = move.point({pos[i].x, pos[i].y, 0});
        Vec2 sp = view.toScreen(w);
        float R = rad[i] * blobScale * view.ppu * zoom;
        // Written as a negation so that a NaN lands here too. The minimum keeps the division by R
        // * R finite.
        if (!(R > 0.5f)) R = 0.5f;
        if (sp.x + R < 0 || sp.y + R < 0 || sp.x - R > float(width) || sp.y - R > float(height)) continue;
        // Rounds inwards to the nodes the blob can reach. A centre at 10 with R = 6 and cells of 4
        // gives nodes 1 to 4, at pixels 4 to 16. A blob that fits between two nodes gives an empty
        // range and is skipped.
        int x0 = std::max(0, int(std::ceil((sp.x - R) * inv))), x1 = std::min(gw_ - 1, int((sp.x + R) * inv));
        int y0 = std::max(0, int(std::ceil((sp.y - R) * inv))), y1 = std::min(gh_ - 1, int((sp.y + R) * inv));
        if (x0 > x1 || y0 > y1) continue;
        minX = std::min(minX, x0);
        minY = std::min(minY, y0);
        maxX = std::max(maxX, x1);
        maxY = std::max(maxY, y1);
        float invR2 = 1.0f / (R * R);
        bool steam = st[i] == ParticleState::Steam;
        Color c = col[i];
        for (int gy = y0; gy <= y1; ++gy) {
            float dy = float(gy * cs) - sp.y;
            float* f = (steam ? steam_.data() : field_.data()) + std::size_t(gy) * std::size_t(gw_);
            float* fr = red_.data() + std::size_t(gy) * std::size_t(gw_);
            float* fg = green_.data() + std::size_t(gy) * std::size_t(gw_);
            float* fb = blue_.data() + std::size_t(gy) * std::size_t(gw_);
            for (int gx = x0; gx <= x1; ++gx) {
                float dx = float(gx * cs) - sp.x;
                // The bump is (1 - d²/R²)², which is 1 at the centre and falls smoothly to 0 at R.
                // With a threshold of 0.5 a lone particle has its edge at about 0.54 R; neighbours
                // add up and push the edge outwards.
                float q = 1 - (dx * dx + dy * dy) * invR2;
                if (q <= 0) continue;
                float k = q * q;
                f[gx] += k;
                // Colours are weighted by the bump and divided by the density later, which gives
                // the blended colour. Steam needs density alone, as it is drawn in steamColor.
                if (!steam) {
                    fr[gx] += k * c.r;
                    fg[gx] += k * c.g;
                    fb[gx] += k * c.b;
                }
            }
        }
    }
    // Nothing was added, so the grid is still zero and needs no clearing.
    if (maxX < 0) return;

    // ---- fill the cells whose corners reach the edge, pixel by pixel
    const float t = threshold;
    const float ow = std::max(outlineWidth, 0.0f);
    const float fa = std::clamp(fillAlpha, 0.0f, 1.0f);
    const Color oc = outlineColor;
    const Color sc = steamColor;
    // A cell uses the nodes at gx and gx + 1, so the walk starts one before the first touched
    // node. Nodes 5 to 8 touch cells 4 to 8. The upper limit keeps the far corners inside the
    // grid.
    for (int gy = std::max(0, minY - 1); gy < std::min(gh_ - 1, maxY + 1); ++gy) {
        for (int gx = std::max(0, minX - 1); gx < std::min(gw_ - 1, maxX + 1); ++gx) {
            std::size_t i00 = std::size_t(gy) * std::size_t(gw_) + std::size_t(gx);
            std::size_t i10 = i00 + 1, i01 = i00 + std::size_t(gw_), i11 = i01 + 1;
            float f00 = field_[i00], f10 = field_[i10], f01 = field_[i01], f11 = field_[i11];
            float s00 = steam_[i00], s10 = steam_[i10], s01 = steam_[i01], s11 = steam_[i11];
            float fmax = std::max(std::max(f00, f10), std::max(f01, f11));
            float smax = std::max(std::max(s00, s10), std::max(s01, s11));
            int px0 = gx * cs, py0 = gy * cs;
            int px1 = std::min(px0 + cs, width), py1 = std::min(py0 + cs, height);
            // Steam goes down first, so water in the same cell is blended over it. Interpolation
            // never exceeds the largest corner, so cells below this limit hold no visible steam.
            if (smax > t * 0.5f) {
                // Steam: soft, no outline.
                for (int y = py0; y < py1; ++y) {
                    float v = float(y - py0) * inv;
                    std::uint32_t* row = pixels + std::size_t(y) * std::size_t(pitch);
                    float l = s00 + (s01 - s00) * v, r = s10 + (s11 - s10) * v;
                    for (int x = px0; x < px1; ++x) {
                        float u = float(x - px0) * inv;
                        float sv = l + (r - l) * u;
                        // Opacity rises from 0 at half the threshold to full at one and a half.
                        // With a threshold of 0.5, a density of 0.5 gives half of the steam
                        // colour's alpha.
                        float a = std::clamp((sv - t * 0.5f) / t, 0.0f, 1.0f) * sc.a;
                        if (a > 0.003f) row[x] = blend(row[x], sc.r, sc.g, sc.b, a);
                    }
                }
            }
            // The limit lies below the threshold because pixels up to half a pixel outside the
            // edge are still partly covered.
            if (fmax < t * 0.6f) continue;
            // The field's slope across the cell turns a field value into pixels from the edge.
            float gxv = ((f10 - f00) + (f11 - f01)) * 0.5f * inv;
            // With cells of 4, left corners at 0.2 and right corners at 1.0 the slope is 0.2 per
            // pixel, so with a threshold of 0.5 a density of 0.9 lies 2 pixels inside.
            float gyv = ((f01 - f00) + (f11 - f10)) * 0.5f * inv;
            // The floor avoids a division by zero where the field is flat.
            float slope = std::max(std::sqrt(gxv * gxv + gyv * gyv), 1e-3f);
            float islope = 1.0f / slope;
            float fmin = std::min(std::min(f00, f10), std::min(f01, f11));
            // Judged by the lowest corner. Beyond this distance the outline has ended and coverage
            // is full, so the cell can take the cheap path.
            bool deep = (fmin - t) * islope > ow + 1.5f;  // the whole cell is well inside
            float r00 = red_[i00], r10 = red_[i10], r01 = red_[i01], r11 = red_[i11];
            float g00 = green_[i00], g10 = green_[i10], g01 = green_[i01], g11 = green_[i11];
            float b00 = blue_[i00], b10 = blue_[i10], b01 = blue_[i01], b11 = blue_[i11];
            if (deep) {
                // Well inside: one colour for the cell (a cell is a few pixels), blended in integers.
                float f = (f00 + f10 + f01 + f11) * 0.25f;
                float invf = 1.0f / f;
                // Joins three factors: the darkening, the division by density, and the quarter
                // that averages the four corner sums.
                float shade = (1 - 0.18f * std::clamp((f - t) * 0.5f, 0.0f, 1.0f)) * invf * 0.25f;
                auto c8 = [&](float v) { return std::uint32_t(std::clamp(v * shade * fa, 0.0f, 1.0f) * 255.0f + 0.5f); };
                std::uint32_t sr = c8(r00 + r10 + r01 + r11), sg = c8(g00 + g10 + g01 + g11),
                              sb = c8(b00 + b10 + b01 + b11), sa = std::uint32_t(fa * 255.0f + 0.5f);
                std::uint32_t ia = 255 - sa;
                for (int y = py0; y < py1; ++y) {
                    std::uint32_t* row = pixels + std::size_t(y) * std::size_t(pitch);
                    for (int x = px0; x < px1; ++x) {
                        std::uint32_t d = row[x];
                        std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
                        // Source and destination shares cannot overflow a channel while colours
                        // stay within 0 to 1. A fillAlpha of 0.85 gives sa = 217 and ia = 38, and
                        // over a full 255 the sum is 217 + 38 = 255.
                        row[x] = ((sa + (da * ia + 127) / 255) << 24) | ((sr + (dr * ia + 127) / 255) << 16) |
                                 ((sg + (dg * ia + 127) / 255) << 8) | (sb + (db * ia + 127) / 255);
                    }
                }
                continue;
            }
            for (int y = py0; y < py1; ++y) {
                float v = float(y - py0) * inv;
                std::uint32_t* row = pixels + std::size_t(y) * std::size_t(pitch);
                float lf = f00 + (f01 - f00) * v, rf = f10 + (f11 - f10) * v;
                float lr = r00 + (r01 - r00) * v, rr = r10 + (r11 - r10) * v;
                float lg = g00 + (g01 - g00) * v, rg = g10 + (g11 - g10) * v;
                float lb = b00 + (b01 - b00) * v, rb = b10 + (b11 - b10) * v;
                for (int x = px0; x < px1; ++x) {
                    float u = float(x - px0) * inv;
                    float f = lf + (rf - lf) * u;
                    float d = (f - t) * islope;  // pixels inside the edge
                    if (d <= -0.5f) continue;
                    float invf = f > 1e-4f ? 1.0f / f : 0.0f;
                    float cr = (lr + (rr - lr) * u) * invf;
                    float cg = (lg + (rg - lg) * u) * invf;
                    float cb = (lb + (rb - lb) * u) * invf;
                    // Deeper water is a little darker.
                    float shade = 1 - 0.18f * std::clamp((f - t) * 0.5f, 0.0f, 1.0f);
                    cr *= shade;
                    cg *= shade;
                    cb *= shade;
                    float a = fa;
                    if (!deep) {
                        // The outline is full up to ow - 0.5 and gone at ow + 0.5. With a width of
                        // 2.5 it is 1 at d = 2, half at 2.5 and 0 at 3.
                        float rim = std::clamp(ow + 0.5f - d, 0.0f, 1.0f);
                        cr += (oc.r - cr) * rim;
                        cg += (oc.g - cg) * rim;
                        cb += (oc.b - cb) * rim;
                        a += (oc.a - a) * rim;
                        // Coverage of the edge pixel: 0 at d = -0.5, half on the edge itself, full
                        // from 0.5 inwards.
                        a *= std::clamp(d + 0.5f, 0.0f, 1.0f);
                    }
                    row[x] = blend(row[x], cr, cg, cb, a);
                }
            }
        }
    }

    // ---- clear what was written, for the next frame
    for (int gy = minY; gy <= maxY; ++gy) {
        // Clears just the rectangle of touched nodes. A value left behind would show up as liquid
        // in the next frame.
        std::size_t at = std::size_t(gy) * std::size_t(gw_) + std::size_t(minX);
        std::size_t len = std::size_t(maxX - minX + 1);
        std::fill_n(field_.data() + at, len, 0.0f);
        std::fill_n(red_.data() + at, len, 0.0f);
        std::fill_n(green_.data() + at, len, 0.0f);
        std::fill_n(blue_.data() + at, len, 0.0f);
        std::fill_n(steam_.data() + at, len, 0.0f);
    }
}

}  // namespace gr
