#pragma once
// Drawing of user-interface pieces with an SDL renderer (on screen, or the
// software renderer of headless runs and benchmarks).
//
// Geometry comes as a rectangle in a widget's own space plus its affine map to
// the canvas; the painter maps canvas units to screen pixels (scale, y flip).
// Sprites are rasterised at the size they are shown on screen, without the
// widgets' Transform scale (so a popup that scales in does not re-rasterise
// every frame), and kept in a small cache.
//
// Given the surface the SDL renderer draws into (a software renderer: headless
// runs, benchmarks), unrotated pictures and rectangles are written into it
// directly by UiRaster, several times faster than SDL's scaled blending and to
// the same texels; rotated ones and pie fills still go through SDL. SDL's
// queued drawing is flushed first, so the order of drawing holds.
#include <SDL_render.h>
#include <SDL_surface.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Fields.hpp"
#include "platform/render/UiRaster.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace gr {

class World;

// Sprite pictures at a pixel size. The default reads assets/sprites/<name>.svg
// (or .png) from the world's asset roots.
class UiSpriteSource {
public:
    virtual ~UiSpriteSource() = default;
    // The picture at w x h pixels (SVG) or its own size (PNG); nullptr when missing.
    virtual SDL_Texture* texture(SDL_Renderer* r, const std::string& name, int w, int h) = 0;
    // Native size in pixels (the SVG's width and height); (0, 0) when missing.
    virtual Vec2 nativeSize(const std::string& name) = 0;
    // The same picture as texture() gives, premultiplied, for drawing without SDL;
    // nullptr when missing or when this source has none (SDL draws it then).
    virtual const SoftImage* image(const std::string& name, int w, int h) {
        (void)name, (void)w, (void)h;
        return nullptr;
    }
};

class UiSpriteCache : public UiSpriteSource {
public:
    explicit UiSpriteCache(World* world, std::size_t maxTextures = 384);
    ~UiSpriteCache() override;
    SDL_Texture* texture(SDL_Renderer* r, const std::string& name, int w, int h) override;
    Vec2 nativeSize(const std::string& name) override;
    const SoftImage* image(const std::string& name, int w, int h) override;
    // Destroys every texture (the renderer must still exist).
    void clear();
    // Forgets them without destroying: their renderer is gone, and took them along.
    void drop();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        std::unique_ptr<SoftImage> image;
    };
    std::string file(const std::string& name);
    // The entry of a picture at w x h (made empty when new); nullptr when the file is missing.
    Entry* entry(const std::string& name, int w, int h);
    // The picture's pixels at w x h (an SVG) or its own size; nullptr when unreadable.
    SDL_Surface* read(const std::string& name, int w, int h);
    World* world_;
    SDL_Renderer* renderer_ = nullptr;
    std::size_t max_;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_map<std::string, Vec2> native_;
    std::unordered_map<std::string, std::string> files_;
};

class UiPainter {
public:
    // target: the surface r draws into, for drawing without SDL (see above); null: SDL draws all.
    UiPainter(SDL_Renderer* r, UiSpriteSource& sprites, int screenWidth, int screenHeight,
              SDL_Surface* target = nullptr);
    ~UiPainter();

    SDL_Renderer* sdl() const { return r_; }
    // Whether pictures can be drawn without SDL (picture() below).
    bool drawsDirect() const { return raster_.hasTarget(); }
    UiSpriteSource& sprites() const { return sprites_; }
    void setCanvasScale(float f) { scale_ = f; }
    float canvasScale() const { return scale_; }

    // A plain coloured rectangle.
    void fill(const UiMatrix& m, const UiRect& r, Color c);
    // A texture over the rectangle; src is the part of the texture (fractions, y up).
    void texture(SDL_Texture* t, const UiMatrix& m, const UiRect& r, Color c, const UiRect& src = {0, 0, 1, 1});
    // The same with a premultiplied image, written straight into the target. False
    // when it cannot be (no target, rotated): draw it with texture() then.
    bool picture(const SoftImage& img, const UiMatrix& m, const UiRect& r, Color c, const UiRect& src = {0, 0, 1, 1});
    // The sprite rasterised for the rectangle's on-screen size.
    void sprite(const std::string& name, const UiMatrix& m, const UiRect& r, Color c, const UiRect& src = {0, 0, 1, 1});
    // Nine-slice: the borders (native pixels: left/right, bottom/top) keep their size.
    void slicedSprite(const std::string& name, const UiMatrix& m, const UiRect& r, Color c, Vec2 border);
    // A pie of the rectangle from the start angle (degrees, 0 = right, counter-clockwise)
    // sweeping `sweep` degrees (negative: clockwise).
    void radialSprite(const std::string& name, const UiMatrix& m, const UiRect& r, Color c, float startDeg, float sweep);

    // Clipping to canvas rectangles (intersected with the ones outside).
    void pushClip(const UiRect& canvasRect);
    void popClip();
    // Replaces the clipping with one canvas rectangle (nullptr: none).
    void setClip(const UiRect* canvasRect);
    bool clippedOut(const UiMatrix& m, const UiRect& r) const;

    // Pixel size a rectangle has on screen, without rotation and Transform scale.
    SDL_Point rasterSize(const UiRect& r) const;

private:
    SDL_FRect screenBounds(const UiMatrix& m, const UiRect& r) const;
    // The whole-pixel rectangle of an unrotated quad and its mirroring; false when rotated.
    bool pixelRect(const UiMatrix& m, const UiRect& r, SDL_Rect& d, bool& flipX, bool& flipY) const;
    // Before writing pixels: what SDL queued goes first.
    void flushSdl();
    void applyClip();

    SDL_Renderer* r_;
    UiSpriteSource& sprites_;
    int w_, h_;
    float scale_ = 1;
    std::vector<SDL_Rect> clips_;
    bool hadClip_ = false;
    SDL_Rect savedClip_{};
    UiRaster raster_;
};

}  // namespace gr
