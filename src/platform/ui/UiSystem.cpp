/*
 * Lays out a world's canvases, draws their graphics and finds which of them a screen point hits.
 * layout() walks the widget trees into one flat list of items in drawing order, plus a list of
 * clip rectangles the items refer to by index; draw() reads the items forwards and raycastAll()
 * backwards, so both work from the same state. The walk is skipped while nothing it watches has
 * changed. render() is the per-frame entry, called by an overlay on the game renderer, and lays
 * out before it draws. Textures cached per widget belong to one SDL renderer and are forgotten
 * when another takes its place.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <typeinfo>

#include "platform/GameObject.hpp"
#include "platform/render/Renderer.hpp"
#if __has_include("platform/render/Sprite.hpp")
#include "platform/render/Sprite.hpp"
#define GR_UI_HAS_SPRITES 1
#endif
#include "platform/text/TextEngine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiPainter.hpp"

namespace gr {

UiSystem::UiSystem(World& world) : world_(world) {}
// The overlay and the reset listener hold a bare pointer to this object, so they have to be
// removed before it goes.
UiSystem::~UiSystem() { unhookOverlay(); }

namespace {

#ifdef GR_UI_HAS_SPRITES
// Sprites of the game renderer's library, rasterised at the size asked for.
template <class R>
class RendererSprites : public UiSpriteSource {
public:
    explicit RendererSprites(R& r) : r_(r) {}
    SDL_Texture* texture(SDL_Renderer*, const std::string& name, int w, int h) override {
        auto* s = r_.sprite(name, "user interface");
        return s ? s->texture(w, h) : nullptr;
    }
    Vec2 nativeSize(const std::string& name) override {
        auto* s = r_.sprite(name, "user interface");
        return s ? s->nativeSize() : Vec2{};
    }
    const SoftImage* image(const std::string& name, int w, int h) override {
        // Checked at compile time, so a renderer whose sprites have no image() still builds; the
        // nullptr below then leaves the drawing to SDL.
        if constexpr (requires(R& x) { x.sprite(std::string(), std::string())->image(1, 1); }) {
            auto* s = r_.sprite(name, "user interface");
            return s ? s->image(w, h) : nullptr;
        }
        (void)name, (void)w, (void)h;
        return nullptr;
    }

private:
    R& r_;
};
#endif

// nullptr when the renderer has no usable sprite library; spritesFor() and sprites() then fall
// back to a UiSpriteCache.
template <class R>
std::unique_ptr<UiSpriteSource> spritesOf(R& r) {
#ifdef GR_UI_HAS_SPRITES
    if constexpr (requires(R& x) { x.sprite(std::string(), std::string())->texture(1, 1); })
        return std::make_unique<RendererSprites<R>>(r);
#endif
    (void)r;
    return nullptr;
}

template <class R>
SDL_Renderer* sdlOf(R& r) {
    if constexpr (requires(R& x) { x.sdl(); }) return r.sdl();
    (void)r;
    return nullptr;
}

// The user interface draws after the world through the renderer's overlays.
constexpr int kOverlayOrder = 100;

// Registers the drawing callback and the reset listener and hands back their ids for
// removeOverlay(). With a renderer type that lacks this interface it does nothing, and render()
// has to be called by other means.
template <class R>
void addOverlay(R& r, UiSystem* ui, int& overlayId, int& resetId, const std::function<void()>& onReset) {
    if constexpr (requires(R& x) {
                      x.addOverlay(0, typename R::Overlay{});
                      x.addResetListener(std::function<void()>{});
                      x.screenWidth();
                  }) {
        overlayId = r.addOverlay(kOverlayOrder, [ui](R& rr) {
            // Stays null when the renderer has no overlaySurface(), and the painter then draws
            // everything through SDL.
            SDL_Surface* target = nullptr;
            if constexpr (requires(R& x) { x.overlaySurface(); }) target = rr.overlaySurface();
            ui->render(rr.sdl(), rr.screenWidth(), rr.screenHeight(), target);
        });
        resetId = r.addResetListener(onReset);
    }
    (void)r, (void)ui, (void)overlayId, (void)resetId, (void)onReset;
}

template <class R>
void removeOverlay(R& r, int overlayId, int resetId) {
    if constexpr (requires(R& x) {
                      x.removeOverlay(0);
                      x.removeResetListener(0);
                  }) {
        // A negative id stands for a registration that was not made.
        if (overlayId >= 0) r.removeOverlay(overlayId);
        if (resetId >= 0) r.removeResetListener(resetId);
    }
    (void)r, (void)overlayId, (void)resetId;
}

}  // namespace

// Finds the world's interface system or makes it on first use. The overlay is hooked after the
// world has taken ownership, and once per system.
UiSystem& UiSystem::of(World& world) {
    if (UiSystem* s = world.system<UiSystem>()) return *s;
    auto* s = static_cast<UiSystem*>(world.addSystem(std::make_unique<UiSystem>(world)));
    s->hookOverlay();
    EventSystem::of(world);  // widgets need their pointer events
    return *s;
}

void UiSystem::hookOverlay() {
    if (hooked_) return;
    hooked_ = true;
    rendererSprites_ = spritesOf(world_.renderer());
    addOverlay(world_.renderer(), this, overlayId_, resetId_, [this] { dropWidgetTextures(); });
}

void UiSystem::unhookOverlay() {
    if (!hooked_) return;
    hooked_ = false;
    removeOverlay(world_.renderer(), overlayId_, resetId_);
}

// Empties the widget caches without destroying the textures, as their renderer took them along.
// Clearing texturesOf_ makes the next widgetTexture() call adopt its renderer afresh.
void UiSystem::dropWidgetTextures() {
    widgetTextures_.clear();
    doomed_.clear();
    texturesOf_ = nullptr;
}

// Picks the source in order of preference: the override, the game renderer's own sprites, then a
// private cache. Textures work only with the renderer that made them, so the game's sprites are
// used just when r is the game's renderer.
UiSpriteSource& UiSystem::spritesFor(SDL_Renderer* r) {
    if (spriteOverride_) return *spriteOverride_;
    if (rendererSprites_ && r && r == sdlOf(world_.renderer())) return *rendererSprites_;
    if (!sprites_) sprites_ = std::make_unique<UiSpriteCache>(&world_);
    return *sprites_;
}

void UiSystem::addCanvas(Canvas* c) {
    // Set before the duplicate check, so adding a canvas that is already listed still forces a new
    // walk.
    dirty_ = true;
    for (auto& r : canvases_)
        if (r.get() == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
    dirty_ = true;
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        GameObject* p = c->gameObject()->parent();
        if (p && p->getComponentInParent<Canvas>()) continue;  // nested: drawn with its root
        out.push_back(c);
    }
    // Lower sortOrder draws first, and equal ones go by enable serial. With (order 1, serial 1),
    // (order 0, serial 5) and (order 0, serial 2) the result is serial 2, 5, 1, the last one on
    // top.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableSerial() < b->enableSerial();
    });
    return out;
}

// Compares the values recorded by the last layout() with the present ones; true means items_ and
// clips_ have to be rebuilt. A new input to the walk needs a check here too, or changes to it go
// unnoticed until something else triggers a walk.
bool UiSystem::changedSinceWalk(const std::vector<Canvas*>& cs) const {
    // Once a walk has met a layout hook, the next layout() walks again: what a hook bases its
    // placing on is not watched. The hierarchy test has to come before the loops below, which
    // follow bare pointers.
    if (dirty_ || hooksSeen_ || hierarchySeen_ != world_.hierarchyVersion()) return true;
    if (cs.size() != watchedCanvases_.size()) return true;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        // Compared by position, so two canvases that swap places count as a change.
        const WatchedCanvas& w = watchedCanvases_[i];
        if (w.canvas != cs[i] || !(w.size == cs[i]->size()) || w.sortOrder != cs[i]->sortOrder) return true;
    }
    // Nothing was destroyed since the walk (that changes the hierarchy version),
    // so every pointer below is still good.
    for (const Watched& w : watched_) {
        if (w.transform->version() != w.version) return true;
        if (const RectTransform* r = w.rect)
            if (!(r->anchorMin == w.anchorMin) || !(r->anchorMax == w.anchorMax) || !(r->pivot == w.pivot) ||
                !(r->sizeDelta == w.sizeDelta) || !(r->offsetMin == w.offsetMin) || !(r->offsetMax == w.offsetMax))
                return true;
    }
    for (const WatchedGroup& g : watchedGroups_)
        if (g.group->alpha != g.alpha || g.group->blocksRaycasts != g.blocks) return true;
    for (const auto& [g, target] : watchedTargets_)
        if (g->raycastTarget != target) return true;
    return false;
}

// Rebuilds items_ and clips_ when something changed, else returns with the old ones. Running it
// twice in a row is cheap unless hooks are present.
void UiSystem::layout() {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> cs = canvases();
    if (!changedSinceWalk(cs)) return;
    ++walks_;
    dirty_ = false;
    hooksSeen_ = false;
    watched_.clear();
    watchedGroups_.clear();
    watchedTargets_.clear();
    watchedCanvases_.clear();
    // Items hold indices into clips_, so the two lists are emptied and refilled together.
    items_.clear();
    clips_.clear();
    for (Canvas* c : cs) {
        watchedCanvases_.push_back({c, c->size(), c->sortOrder});
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        Vec2 size = c->size();
        // The root's rectangle is centred on its own origin, and the matrix moves it to canvas
        // space, whose origin is a corner. For an 800 x 600 canvas the rectangle is (-400, -300,
        // 800, 600) and the shift (400, 300), so its corner lands on (0, 0).
        rt->setComputed({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, UiMatrix::translation(size * 0.5f), c);
        // The state a tree starts with: full alpha, no clip (-1), raycasts let through to the
        // graphics' own setting.
        Walk w{c, 1.0f, -1, true};
        GameObject& root = *c->gameObject();
        // Graphics on the canvas object itself draw below its children.
        for (Graphic* g : root.getComponents<Graphic>())
            if (g->enabled()) items_.push_back({g, c, -1, 1.0f, g->raycastTarget});
        for (Transform* ch : root.transform().children())
            walk(ch->gameObject(), rt->rect(), rt->toCanvas(), rt->generation(), w);
    }
    for (const Item& it : items_)
        if (Graphic* g = it.graphic.get()) watchedTargets_.push_back({g, g->raycastTarget});
    // What the walk itself changed (reconciled offsets, hooks placing children)
    // is its own result, not a change to walk again for.
    hierarchySeen_ = world_.hierarchyVersion();
    // walk() pushed these entries with blank values; they are filled in here, once the hooks have
    // finished moving things.
    for (Watched& wd : watched_) {
        wd.version = wd.transform->version();
        if (RectTransform* r = wd.rect) {
            wd.anchorMin = r->anchorMin, wd.anchorMax = r->anchorMax, wd.pivot = r->pivot;
            wd.sizeDelta = r->sizeDelta, wd.offsetMin = r->offsetMin, wd.offsetMax = r->offsetMax;
        }
    }
}

// What a component is to the layout pass depends only on its type, so it is found
// once per type rather than by a chain of casts per widget per frame.
const UiSystem::Role& UiSystem::roleOf(Component* c) {
    // The dynamic type, not Component, so derived classes get their own entry.
    const std::type_info* type = &typeid(*c);
    for (const Role& r : roles_)
        if (r.type == type) return r;
    Role r;
    r.type = type;
    // The first match wins: a type that is both a mask and a hook is treated as a mask alone.
    // Being a graphic is recorded apart from this, so a graphic may also have one of these kinds.
    if (dynamic_cast<RectTransform*>(c)) r.kind = Role::Rect;
    else if (dynamic_cast<CanvasGroup*>(c)) r.kind = Role::Group;
    else if (dynamic_cast<RectMask*>(c)) r.kind = Role::Mask;
    else if (auto* h = dynamic_cast<IUiLayoutHook*>(c)) {
        r.kind = Role::Hook;
        // The hook interface is a base beside Component, which static_cast cannot reach from a
        // Component pointer. Its byte distance is the same for all objects of one dynamic type, so
        // walk() adds it instead of casting again.
        r.hookOffset = reinterpret_cast<char*>(h) - reinterpret_cast<char*>(c);
    }
    r.graphic = dynamic_cast<Graphic*>(c) != nullptr;
    roles_.push_back(r);
    return roles_.back();
}

// Handles one object and then its children, parents first, which gives the drawing order. w is
// passed by value, so alpha, blocking and clip changes made here reach the subtree but not the
// siblings. An inactive object ends its branch.
void UiSystem::walk(GameObject& o, const UiRect& parentRect, const UiMatrix& parentM, unsigned parentGen, Walk w) {
    if (!o.activeSelf()) return;
    UiRect rect = parentRect;
    UiMatrix m = parentM;
    unsigned gen = parentGen;
    RectTransform* rt = nullptr;
    // One pass over the components: what this object is.
    IUiLayoutHook* hooks[4];
    // Fixed arrays save an allocation per object. A ninth graphic sets moreGraphics, and the
    // components are then scanned again below; hooks beyond the fourth are not run.
    int hookCount = 0;
    bool mask = false;
    Graphic* graphics[8];
    int graphicCount = 0;
    bool moreGraphics = false;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (!comp->alive()) continue;
        const Role& role = roleOf(comp);
        switch (role.kind) {
        case Role::Rect: rt = static_cast<RectTransform*>(comp); break;
        case Role::Group:
            if (comp->enabled()) {
                auto* g = static_cast<CanvasGroup*>(comp);
                watchedGroups_.push_back({g, g->alpha, g->blocksRaycasts});
                // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Clamping keeps one group from
                // brightening what an outer one dims.
                w.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                // Once a group turns blocking off, a group further down cannot turn it on again.
                w.blocks = w.blocks && g->blocksRaycasts;
            }
            break;
        case Role::Mask: mask = mask || comp->enabled(); break;
        case Role::Hook:
            if (comp->enabled() && hookCount < 4)
                hooks[hookCount++] = reinterpret_cast<IUiLayoutHook*>(reinterpret_cast<char*>(comp) + role.hookOffset);
            break;
        case Role::None: break;
        }
        if (role.graphic) {
            if (graphicCount < 8) graphics[graphicCount++] = static_cast<Graphic*>(comp);
            else moreGraphics = true;
        }
    }
    watched_.push_back({&o.transform(), 0, rt, {}, {}, {}, {}, {}, {}});
    if (hookCount > 0) hooksSeen_ = true;
    if (rt) {
        rt->layout(parentRect, parentM, parentGen, w.canvas);
        rect = rt->rect();
        m = rt->toCanvas();
        gen = rt->generation();
    } else {
        // A plain object among widgets: its Transform still moves what is below it.
        const Transform& t = o.transform();
        Vec3 s = t.localScale();
        m = parentM * UiMatrix::trs(t.localPosition().xy(), t.localEulerAngles().z, {s.x, s.y});
        // Mixes the parent's generation with this Transform's version, so a change in either one
        // alone hands the children a different number. The unsigned arithmetic may wrap.
        gen = parentGen * 2654435761u + unsigned(t.version());
    }
    // Hooks run after this object has its rectangle and before its children are walked, so the
    // places they assign count in this same walk. Without a RectTransform there is no rectangle to
    // give them.
    for (int i = 0; i < hookCount; ++i)
        if (rt) {
            world_.guard(dynamic_cast<Component*>(hooks[i]), "layout", [&] { hooks[i]->layoutChildren(*rt); });
        }
    // Components may change under a layout hook: the graphics are looked at again after it.
    if (hookCount > 0 || moreGraphics) {
        for (auto& c : o.components()) {
            if (!c->alive() || !c->enabled() || !roleOf(c.get()).graphic) continue;
            auto* g = static_cast<Graphic*>(c.get());
            items_.push_back({g, w.canvas, w.clip, w.alpha, w.blocks && g->raycastTarget});
        }
    } else {
        for (int i = 0; i < graphicCount; ++i)
            if (graphics[i]->alive() && graphics[i]->enabled())
                items_.push_back({graphics[i], w.canvas, w.clip, w.alpha, w.blocks && graphics[i]->raycastTarget});
    }
    // The object's own graphics were listed above with the outer clip, so a mask cuts its children
    // and not itself.
    if (mask && rt) {
        UiRect cr = rt->canvasRect();
        // Intersecting keeps nested masks inside outer ones: 0 to 100 outside and 50 to 150 inside
        // leave 50 to 100.
        if (w.clip >= 0) cr = clips_[std::size_t(w.clip)].intersect(cr);
        clips_.push_back(cr);
        // An index rather than a pointer, since clips_ may move in memory as it grows.
        w.clip = int(clips_.size()) - 1;
    }
    for (Transform* ch : o.transform().children()) walk(ch->gameObject(), rect, m, gen, w);
}

// Lists the hit graphics, topmost first, from the items of the last layout(); it does not lay out
// itself. The point goes from screen to canvas space, where clips are tested, then through the
// inverse matrix into the widget's own space for its rectangle and hit().
std::vector<UiHit> UiSystem::raycastAll(Vec2 screen) {
    std::vector<UiHit> out;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->raycast) continue;
        Graphic* g = it->graphic.get();
        Canvas* c = it->canvas.get();
        // Items outlive the walk, so a graphic may have been destroyed or switched off since then.
        if (!g || !c || !g->isActiveAndEnabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Vec2 p = c->screenToCanvas(screen);
        if (it->clip >= 0 && !clips_[std::size_t(it->clip)].contains(p)) continue;
        // A widget scaled to nothing has no area to hit (its inverse would send every point to its pivot).
        if (std::fabs(rt->toCanvas().determinant()) < 1e-12f) continue;
        Vec2 local = rt->toCanvas().inverse().point(p);
        if (!rt->rect().contains(local) || !g->hit(local)) continue;
        out.push_back({g, g->gameObject(), c});
    }
    // Items are in drawing order within a canvas, and canvases in drawing order:
    // the reversed walk above is already topmost first.
    return out;
}

UiHit UiSystem::raycast(Vec2 screen) {
    auto all = raycastAll(screen);
    return all.empty() ? UiHit{} : all.front();
}

// Gives the owner's texture, calling make only when the signature differs from the cached one or
// no texture exists. A failed make or upload leaves the texture null, so the next call tries
// again. The texture stays owned by the cache.
SDL_Texture* UiSystem::widgetTexture(SDL_Renderer* r, const void* owner, const std::string& signature,
                                     const std::function<std::shared_ptr<SDL_Surface>()>& make) {
    if (r != texturesOf_) {  // a new renderer: the old one took its textures along
        widgetTextures_.clear();
        doomed_.clear();
        texturesOf_ = r;
    }
    WidgetTexture& wt = widgetTextures_[owner];
    if (wt.texture && wt.signature == signature) return wt.texture;
    if (wt.texture) SDL_DestroyTexture(wt.texture);
    wt.texture = nullptr;
    wt.signature = signature;
    std::shared_ptr<SDL_Surface> s = make();
    if (!s) return nullptr;
    wt.texture = SDL_CreateTextureFromSurface(r, s.get());
    if (wt.texture) SDL_SetTextureBlendMode(wt.texture, SDL_BLENDMODE_BLEND);
    return wt.texture;
}

// The counterpart of widgetTexture() for drawing without SDL. It shares the owner's entry but
// keeps its own signature, so refreshing one form does not pass the other off as current.
const SoftImage* UiSystem::widgetImage(const void* owner, const std::string& signature,
                                      const std::function<std::shared_ptr<SDL_Surface>()>& make) {
    WidgetTexture& wt = widgetTextures_[owner];
    if (wt.image && wt.imageSignature == signature) return wt.image.get();
    wt.image.reset();
    wt.imageSignature = signature;
    std::shared_ptr<SDL_Surface> s = make();
    if (!s) return nullptr;
    // premultiplyInto() is given 32-bit ARGB pixels, so other formats are converted first. The
    // converted copy is freed below; the original belongs to its shared_ptr.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s.get()
                            : SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
        wt.image = std::make_shared<SoftImage>();
        premultiplyInto(*wt.image, static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
        SDL_UnlockSurface(argb);
    }
    if (argb && argb != s.get()) SDL_FreeSurface(argb);
    return wt.image.get();
}

// Drops the owner's entry, image included. The texture is not destroyed here but queued for the
// next render(), which can tell whether its renderer is still in use.
void UiSystem::forgetWidget(const void* owner) {
    auto it = widgetTextures_.find(owner);
    if (it == widgetTextures_.end()) return;
    if (it->second.texture) doomed_.push_back(it->second.texture);
    widgetTextures_.erase(it);
}

void UiSystem::render(SDL_Renderer* r, int w, int h, SDL_Surface* target) {
    if (!r) return;
    // The queued textures are destroyed only through the renderer that made them. With another one
    // the list is just emptied, as the old renderer took them along.
    if (r == texturesOf_)
        for (SDL_Texture* t : doomed_) SDL_DestroyTexture(t);
    doomed_.clear();
    layout();
    UiPainter p(r, spritesFor(r), w, h, target);
    draw(p);
}

// Draws the items in list order and changes the painter's scale and clip only where they differ
// from the previous item's.
void UiSystem::draw(UiPainter& p) {
    // -2 matches no item, as -1 means unclipped and 0 or more is an index, so the first item sets
    // the clip.
    int clip = -2;
    Canvas* current = nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        Graphic* g = it.graphic.get();
        Canvas* c = it.canvas.get();
        if (!g || !c) continue;
        if (c != current) {
            current = c;
            p.setCanvasScale(c->scaleFactor());
            // Clips are in canvas units and depend on the scale just set, so the clip is applied
            // again even when the index stays the same.
            clip = -2;
        }
        if (it.clip != clip) {
            clip = it.clip;
            p.setClip(clip >= 0 ? &clips_[std::size_t(clip)] : nullptr);
        }
        RectTransform* rt = g->rectTransform();
        // Tested after the item's clip is in place, so graphics wholly outside it cost no draw
        // call.
        if (!rt || p.clippedOut(rt->toCanvas(), rt->rect())) continue;
        world_.guard(g, "draw", [&] { g->draw(p, rt->toCanvas(), rt->rect(), it.alpha); });
    }
    p.setClip(nullptr);
}

TextEngine& UiSystem::text() {
    if (!text_) text_ = std::make_unique<TextEngine>();
    return *text_;
}

// The source for size queries, chosen like spritesFor() but without comparing renderers.
UiSpriteSource& UiSystem::sprites() {
    if (spriteOverride_) return *spriteOverride_;
    if (rendererSprites_) return *rendererSprites_;  // native sizes need no SDL renderer
    if (!sprites_) sprites_ = std::make_unique<UiSpriteCache>(&world_);
    return *sprites_;
}

}  // namespace gr
