#pragma once
// The user interface of a world: its canvases, the layout pass, the draw list
// that drawing and pointer hits share, and the resources for drawing (text
// engine, sprite textures). One per world, made by the first Canvas.
//
// Layout pass: every root canvas's tree in sibling order, active objects only.
// A RectTransform recomputes only when its inputs changed (its fields, its
// Transform, its parent's result); layout hooks (grids, sliders, scroll views)
// place their children before the children are laid out. The pass runs before
// pointer events are dispatched and before drawing.
//
// Most frames change nothing the pass reads: the walk is skipped unless the
// hierarchy changed (World::hierarchyVersion), a canvas's size or order, or a
// walked object's Transform, RectTransform fields or CanvasGroup. A tree with a
// layout hook is walked every frame (a hook may read anything).
#include <SDL_render.h>

#include <cstddef>
#include <functional>
#include <typeinfo>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Object.hpp"
#include "platform/World.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace gr {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class TextEngine;
class UiPainter;
class UiSpriteSource;
struct SoftImage;

// Implemented by components that lay out their own object's children.
class IUiLayoutHook {
public:
    virtual ~IUiLayoutHook() = default;
    // Called in the layout pass after the object's own rectangle is known.
    virtual void layoutChildren(RectTransform& self) = 0;
};

struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
};

class UiSystem : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    // The world's user interface, made on first use.
    static UiSystem& of(World& world);

    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    // Root canvases in drawing order (sortOrder, then enabling order).
    std::vector<Canvas*> canvases() const;

    // Runs the layout pass and rebuilds the draw list, when something it reads changed.
    void layout();
    // The next layout() walks every tree (for state the pass cannot see change).
    void markDirty() { dirty_ = true; }
    std::size_t walkCount() const { return walks_; }
    // Every raycast-target widget under a screen point, topmost first.
    std::vector<UiHit> raycastAll(Vec2 screen);
    UiHit raycast(Vec2 screen);

    // Draws every canvas (after a layout pass) with an SDL renderer of w x h pixels.
    // target: the surface r draws into, when pictures may be written into it directly.
    void render(SDL_Renderer* r, int w, int h, SDL_Surface* target = nullptr);
    void draw(UiPainter& p);
    std::size_t drawItemCount() const { return items_.size(); }

    TextEngine& text();
    // The sprite pictures for a renderer: the game renderer's own sprite library
    // when r is its SDL renderer, otherwise a cache of ours (benchmarks, tests).
    UiSpriteSource& spritesFor(SDL_Renderer* r);
    // A texture kept for one widget (a rendered text), remade when its signature
    // changes. `make` gives the surface; nullptr when it cannot.
    SDL_Texture* widgetTexture(SDL_Renderer* r, const void* owner, const std::string& signature,
                               const std::function<std::shared_ptr<SDL_Surface>()>& make);
    // The same picture premultiplied, for drawing without SDL (kept apart from the texture).
    const SoftImage* widgetImage(const void* owner, const std::string& signature,
                                 const std::function<std::shared_ptr<SDL_Surface>()>& make);
    // The widget is gone: its texture is destroyed at the next drawing.
    void forgetWidget(const void* owner);
    UiSpriteSource& sprites();
    void setSpriteSource(UiSpriteSource* s) { spriteOverride_ = s; }

    void sceneUnloading() override {}

private:
    struct Item {
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
        int clip;  // index into clips_, -1 none
        float alpha;
        bool raycast;
    };
    struct Walk {
        Canvas* canvas;
        float alpha;
        int clip;
        bool blocks;
    };
    void walk(GameObject& o, const UiRect& parentRect, const UiMatrix& parentM, unsigned parentGen, Walk w);
    // What the last walk read, to tell whether the next one would differ.
    bool changedSinceWalk(const std::vector<Canvas*>& cs) const;
    struct Watched {
        const Transform* transform;
        unsigned long long version;
        RectTransform* rect;  // nullptr: a plain object
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, offsetMin, offsetMax;
    };
    struct WatchedGroup {
        CanvasGroup* group;
        float alpha;
        bool blocks;
    };
    struct WatchedCanvas {
        Canvas* canvas;
        Vec2 size;
        int sortOrder;
    };
    std::vector<Watched> watched_;
    std::vector<WatchedGroup> watchedGroups_;
    std::vector<WatchedCanvas> watchedCanvases_;
    std::vector<std::pair<Graphic*, bool>> watchedTargets_;
    unsigned long long hierarchySeen_ = 0;
    bool dirty_ = true;
    bool hooksSeen_ = false;
    std::size_t walks_ = 0;
    struct Role {
        const std::type_info* type = nullptr;
        enum Kind { None, Rect, Group, Mask, Hook } kind = None;
        bool graphic = false;
        std::ptrdiff_t hookOffset = 0;  // from the component to its IUiLayoutHook
    };
    // The role of c's type; the reference holds until the next call.
    const Role& roleOf(Component* c);
    std::vector<Role> roles_;
    void hookOverlay();
    void unhookOverlay();
    void dropWidgetTextures();  // the renderer's textures are gone

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Item> items_;
    std::vector<UiRect> clips_;  // canvas units
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<UiSpriteSource> sprites_;
    UiSpriteSource* spriteOverride_ = nullptr;
    bool hooked_ = false;
    int overlayId_ = -1, resetId_ = -1;
    std::unique_ptr<UiSpriteSource> rendererSprites_;
    struct WidgetTexture {
        std::string signature;
        SDL_Texture* texture = nullptr;
        std::string imageSignature;
        std::shared_ptr<SoftImage> image;
    };
    std::unordered_map<const void*, WidgetTexture> widgetTextures_;
    std::vector<SDL_Texture*> doomed_;
    SDL_Renderer* texturesOf_ = nullptr;
};

}  // namespace gr
