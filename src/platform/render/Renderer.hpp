#pragma once
// Drawing the world with SDL2: on screen, or off screen when headless.
//
// Each frame (World calls render() once, after the end-of-frame destroys):
//   1. the screen size follows the window (a resize reaches input too);
//   2. every enabled sprite, line and particle system is culled against the
//      main camera and ordered: sortingOrder, then z (far first), then hierarchy;
//   3. the world is drawn by our software rasteriser into the frame surface,
//      lit content through the frame's spot lights;
//   4. overlays (the user interface) draw after the world, in increasing order,
//      through SDL's renderer;
//   5. windowed: the frame is shown.
// Headless, steps 3-4 wait until something reads the picture (see frameSurface()).
// Without init() (tests that need no pictures) steps 1-2 still run, so
// isVisible() and bounds work everywhere.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Random.hpp"

namespace gr {

class World;
class Camera;
class Light;
class Drawable;
class Sprite;
class SpriteLibrary;
class Material;
class MaterialLibrary;
class ParticleLibrary;
class AnimationLibrary;
class SoftRaster;
class GameObject;

class Renderer {
public:
    explicit Renderer(World& world);
    ~Renderer();
    // Opens the window (or the off-screen target when headless). False when no display.
    bool init(bool headless, int width, int height);
    void shutdown();
    void render();
    // Writes a PNG of the last rendered frame (renders one if none was yet).
    bool screenshot(const std::string& path);
    bool initialized() const { return sdl_ != nullptr; }
    bool headless() const { return headless_; }

    // --- screen ---
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Vec2 screenSize() const { return {float(width_), float(height_)}; }
    // A new screen size: headless, the off-screen target; windowed, the window.
    void resize(int width, int height);
    // Called after the SDL renderer was replaced (a headless resize): textures made
    // from the old one are gone. Returns an id for removeResetListener.
    int addResetListener(std::function<void()> fn);
    void removeResetListener(int id);

    // --- assets ---
    Sprite* sprite(const std::string& name, const std::string& askedBy = {});
    SpriteLibrary& sprites() { return *sprites_; }
    MaterialLibrary& materials() { return *materials_; }
    Material* material(const std::string& name, const std::string& askedBy = {});
    ParticleLibrary& particles() { return *particles_; }
    AnimationLibrary& animations() { return *animations_; }
    // The draws of particle effects: a stream of its own, seeded from the world's
    // seed, so runs repeat and effects never shift the game's own random draws.
    Random& effectsRandom() { return effectsRandom_; }

    // --- drawing after the world (the user interface) ---
    SDL_Renderer* sdl() const { return sdl_; }
    // Headless, the surface sdl() draws into: an overlay may write its pixels there
    // itself, after SDL_RenderFlush. Null when windowed (the window has its own).
    SDL_Surface* overlaySurface() const { return headless_ ? surface_ : nullptr; }
    using Overlay = std::function<void(Renderer&)>;
    // Overlays draw after the world, lowest order first (equal orders: first added first).
    int addOverlay(int order, Overlay fn);
    void removeOverlay(int id);
    // Helpers for overlays. Screen pixels from the BOTTOM left, y up (as input).
    // A texture over a rectangle, tinted (colour and alpha); src in texture pixels or null.
    void drawTexture(SDL_Texture* tex, Vec2 bottomLeft, Vec2 size, Color tint = {}, const SDL_Rect* src = nullptr);
    // A texture over any four corners (bottom-left, bottom-right, top-right, top-left).
    void drawTextureQuad(SDL_Texture* tex, const Vec2 corners[4], Color tint = {}, const SDL_FRect* uv = nullptr);
    // Raw triangles (vertex positions in the same bottom-left convention).
    void drawGeometry(SDL_Texture* tex, const SDL_Vertex* vertices, int count, const int* indices = nullptr,
                      int indexCount = 0);
    void fillRect(Vec2 bottomLeft, Vec2 size, Color color);
    // Limits overlay drawing to a rectangle (bottom-left convention); null clears it.
    void setClip(const SDL_Rect* rect);

    // --- the frame ---
    long long lastRenderedFrame() const { return lastFrame_; }  // world frame of the last render()
    long long currentFrame() const { return currentFrame_; }
    // The world picture of the last frame (ARGB8888), or null before init.
    SDL_Surface* frameSurface() const;
    // Off screen, frames are drawn only when their pixels are read (a screenshot,
    // frameSurface(), pixel()); these draw every frame, or just the next one.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    void drawNextFrame() { drawNext_ = true; }
    long long picturesDrawnOnDemand() const { return pictures_; }
    // One pixel of the last frame (top-left origin), alpha 0 outside or before init.
    SDL_Color pixel(int x, int y) const;
    struct Stats {
        int drawables = 0, drawn = 0;
        unsigned long long pixels = 0;
    };
    const Stats& stats() const { return stats_; }

    // --- registries (components call these) ---
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    Camera* mainCamera() const;
    void addDrawable(Drawable* d);
    void removeDrawable(Drawable* d);
    void addLight(Light* l);
    void removeLight(Light* l);

private:
    bool makeTarget(int w, int h);
    void dropTarget();
    void followWindowSize();
    void drawWorld(bool draw);
    void drawOverlays();
    void drawPicture() const;  // the last frame's picture, if render() skipped it
    void rasteriseFirstPicture();
    void present();
    void collect(GameObject* g);
    void pace();

    World& world_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<MaterialLibrary> materials_;
    std::unique_ptr<ParticleLibrary> particles_;
    std::unique_ptr<AnimationLibrary> animations_;
    std::unique_ptr<SoftRaster> raster_;
    Random effectsRandom_;

    bool headless_ = true;
    int width_ = 0, height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* present_ = nullptr;  // windowed: the world picture uploaded each frame
    SDL_Surface* surface_ = nullptr;  // the world picture (headless: SDL draws the overlays into it too)
    bool vsync_ = false;
    Uint64 lastPresent_ = 0;

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::unordered_map<const GameObject*, std::vector<Drawable*>> drawables_;
    // The enabled drawables under active objects, in hierarchy order: kept between
    // frames and made again only when the hierarchy or the registry changed.
    std::vector<Drawable*> frameList_;
    unsigned long long drawablesVersion_ = 1, listDrawables_ = 0, listHierarchy_ = 0;
    struct OverlayEntry {
        int id, order;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays_;
    std::vector<std::pair<int, std::function<void()>>> resetListeners_;
    int nextId_ = 1;
    long long lastFrame_ = -1, currentFrame_ = -1;
    bool drawEveryFrame_ = false, drawNext_ = false, pictureStale_ = false;
    bool firstPictureGathered_ = false;
    long long pictures_ = 0;
    Stats stats_;
};

}  // namespace gr
