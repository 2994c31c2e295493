/*
 * Turns a sprite, its pivot and the object's world matrix into a parallelogram on screen and
 * paints it through a material. Each frame's work starts in prepare(), which resolves the assets,
 * projects the corners into quad_ and drops what is off screen. draw() and coversTarget() then
 * read quad_, sprite_ and material_ as prepare() left them, so they depend on it having succeeded
 * first. Both ask placed() for the image and its final position, so the covering test judges the
 * same pixels that get painted.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("color", color);
    v("sortingOrder", sortingOrder);
    v("material", material);
    v("flipX", flipX);
    v("flipY", flipY);
}

void SpriteRenderer::onEnable() { world().renderer().addDrawable(this); }
void SpriteRenderer::onDisable() { world().renderer().removeDrawable(this); }

// Looks the sprite up again only when its name changes, so a failed lookup is remembered too and
// not repeated each frame. Both names start empty and sprite_ starts null, so a renderer without a
// sprite never reaches the lookup.
Sprite* SpriteRenderer::spriteAsset() {
    if (sprite.name != resolvedSprite_) {
        resolvedSprite_ = sprite.name;
        sprite_ = sprite.name.empty() ? nullptr
                                      : world().renderer().sprites().get(sprite.name, gameObject()->path());
    }
    return sprite_;
}

// An empty name is a real request here, for the default look, and equals the initial
// resolvedMaterial_. The name alone therefore can't tell "not looked up yet" from "looked up as
// empty"; materialResolved_ does.
Material* SpriteRenderer::materialAsset() {
    if (!materialResolved_ || material.name != resolvedMaterial_) {
        resolvedMaterial_ = material.name;
        material_ = world().renderer().materials().get(material.name, gameObject()->path());
        materialResolved_ = true;
    }
    return material_;
}

// Lays the sprite's rectangle out with the pivot at the local origin: size 2 by 1 with pivot (0.5,
// 0) spans x -1 to 1 and y 0 to 1. Three corners are enough, because callers get the fourth as w1
// + w3 - w0. Without a sprite the outputs stay unwritten.
bool SpriteRenderer::worldCorners(Vec3& w0, Vec3& w1, Vec3& w3) {
    Sprite* s = spriteAsset();
    if (!s) return false;
    Vec2 size = s->worldSize(), piv = s->pivot();
    float x0 = -piv.x * size.x, x1 = (1 - piv.x) * size.x;
    float y0 = -piv.y * size.y, y1 = (1 - piv.y) * size.y;
    // A flip mirrors the picture about the pivot: the corners swap sides, the image stays.
    if (flipX) x0 = -x0, x1 = -x1;
    // With height 4 and pivot 0.25, y runs from -1 to 3, and flipped from 1 to -3.
    if (flipY) y0 = -y0, y1 = -y1;
    const Mat4& m = gameObject()->transform().localToWorld();
    w0 = m.point({x0, y0, 0});
    w1 = m.point({x1, y0, 0});
    w3 = m.point({x0, y1, 0});
    return true;
}

// The box grows from w0, not from a default box, so that the world origin is not drawn into it.
Bounds SpriteRenderer::bounds() {
    Vec3 w0, w1, w3;
    if (!worldCorners(w0, w1, w3)) return {gameObject()->transform().position(), {}};
    Bounds b{w0, {}};
    b.encapsulate(w1);
    b.encapsulate(w3);
    b.encapsulate(w1 + w3 - w0);
    return b;
}

// visibleFrame_ starts at -1, so a renderer that never passed prepare() is not visible.
bool SpriteRenderer::isVisible() const {
    World* w = World::current();
    return w && visibleFrame_ >= 0 && visibleFrame_ == w->renderer().lastRenderedFrame() && isActiveAndEnabled();
}

// A failed prepare() leaves visibleFrame_ at its old value, which is how isVisible() learns that
// the sprite dropped out.
bool SpriteRenderer::prepare(const DrawContext& ctx) {
    if (!ctx.view->hasCamera) return false;
    if (!worldCorners(quad_.w0, quad_.w1, quad_.w3)) return false;
    // Called for its effect on material_, which draw() and coversTarget() read directly.
    materialAsset();
    quad_.s0 = ctx.view->toScreen(quad_.w0);
    quad_.s1 = ctx.view->toScreen(quad_.w1);
    quad_.s3 = ctx.view->toScreen(quad_.w3);
    // Under rotation any of the four corners can be the outermost, so the screen box takes all of
    // them.
    Vec2 s2 = quad_.s1 + quad_.s3 - quad_.s0;
    Vec2 lo{std::min({quad_.s0.x, quad_.s1.x, quad_.s3.x, s2.x}), std::min({quad_.s0.y, quad_.s1.y, quad_.s3.y, s2.y})};
    Vec2 hi{std::max({quad_.s0.x, quad_.s1.x, quad_.s3.x, s2.x}), std::max({quad_.s0.y, quad_.s1.y, quad_.s3.y, s2.y})};
    if (!ctx.view->onScreen(lo, hi)) return false;
    depth_ = gameObject()->transform().position().z;
    visibleFrame_ = world().renderer().currentFrame();
    return true;
}

// The edge lengths in pixels decide which image size the sprite is asked for. sprite_ is used
// unchecked, so callers test it first.
const SoftImage* SpriteRenderer::placed(WorldQuad& q, bool& filter) {
    q = quad_;
    filter = true;
    Vec2 eu = quad_.s1 - quad_.s0, ev = quad_.s3 - quad_.s0;
    float pw = eu.magnitude(), ph = ev.magnitude();
    if (pw < 0.5f && ph < 0.5f) return nullptr;
    const SoftImage* img = sprite_->image(std::max(1, int(std::lround(pw))), std::max(1, int(std::lround(ph))));
    if (!img) return nullptr;
    // Axis-aligned and close to the image's size: draw texel for pixel.
    if (std::fabs(eu.y) < 0.01f && std::fabs(ev.x) < 0.01f && std::fabs(pw - float(img->w)) <= 0.04f * float(img->w) + 0.5f &&
        std::fabs(ph - float(img->h)) <= 0.04f * float(img->h) + 0.5f) {
        // Snapping keeps the quad's centre, the midpoint of opposite corners s1 and s3, and takes
        // the image's exact size. A quad 103 wide with a 100 wide image is within the 4.5 pixel
        // tolerance; centred on 60, its left edge becomes 10.
        float cx = (q.s1.x + q.s3.x) * 0.5f, cy = (q.s1.y + q.s3.y) * 0.5f;
        float left = std::round(cx - float(img->w) * 0.5f), top = std::round(cy - float(img->h) * 0.5f);
        // The signs carry mirroring over to the snapped quad: a negative one starts at the far
        // edge and runs back.
        float sx = eu.x >= 0 ? 1.0f : -1.0f, sy = ev.y >= 0 ? 1.0f : -1.0f;
        float x0 = sx > 0 ? left : left + float(img->w), y0 = sy > 0 ? top : top + float(img->h);
        q.s0 = {x0, y0};
        q.s1 = {x0 + sx * float(img->w), y0};
        q.s3 = {x0, y0 + sy * float(img->h)};
        filter = false;
    }
    return img;
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (!ctx.raster || !sprite_ || !material_) return;
    Color tint = color * animationTint;
    if (tint.a <= 0) return;
    WorldQuad q;
    bool filter = true;
    const SoftImage* img = placed(q, filter);
    if (!img) return;
    paintQuad(ctx, img, q, tint, *material_, filter);
}

// True only when every target pixel would get a solid texel, so filtered, lit, translucent or
// differently blended sprites answer false at once.
bool SpriteRenderer::coversTarget(DrawContext& ctx) {
    if (!ctx.raster || !sprite_ || !material_ || material_->lit() || material_->blend != BlendMode::Alpha) return false;
    if ((color * animationTint * material_->color()).a < 1) return false;
    WorldQuad q;
    bool filter = true;
    const SoftImage* img = placed(q, filter);
    if (!img || filter) return false;
    // Texel for pixel: screen pixel x shows texel x - left (mirrored: left + w - 1 - x).
    int w = ctx.raster->width(), h = ctx.raster->height();
    int left = int(std::min(q.s0.x, q.s1.x)), top = int(std::min(q.s0.y, q.s3.y));
    bool mirrorX = q.s1.x < q.s0.x, mirrorY = q.s3.y < q.s0.y;
    // The span is half open. With left -5, image width 120 and target width 100 it is 5 to 105, or
    // mirrored 15 to 115.
    int tx0 = mirrorX ? left + img->w - w : -left, tx1 = tx0 + w;
    for (int y = 0; y < h; ++y) {
        int ty = mirrorY ? top + img->h - 1 - y : y - top;
        if (!img->solidSpan(ty, tx0, tx1)) return false;
    }
    return true;
}

}  // namespace gr
