/*
 * The game world is held here and advanced frame by frame in step(). Components enter through
 * componentAdded() or objectActivated(), which call awake and onEnable; flushStarts() later calls
 * start and puts them in the update lists. destroy() and loadScene() queue their work for
 * endOfFrame(), and destroyed memory waits in the graveyards until the next step(), so pointers
 * held by running code stay readable. A component that leaves the lists leaves a null behind,
 * which compact() removes after the pass, so loops by index survive changes made by callbacks.
 */
#include "platform/World.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/AssetPath.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/SceneLoader.hpp"

namespace gr {
namespace fs = std::filesystem;

namespace {
World* g_current = nullptr;
}

World* World::current() { return g_current; }
World& World::get() {
    if (!g_current) throw NullReference("no world is running");
    return *g_current;
}

// Takes over as the current world before the subsystems are built, so current() already answers
// with it. The former world is kept in previous_ and put back by the destructor, so nested worlds
// must end in reverse order.
World::World(WorldConfig config) : random(config.seed), config_(std::move(config)) {  // random is declared first
    previous_ = g_current;
    g_current = this;
    scheduler_ = std::make_unique<Scheduler>(time);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    renderer_ = std::make_unique<Renderer>(*this);
    audio_ = std::make_unique<AudioSystem>(*this);
    loader_ = std::make_unique<SceneLoader>(*this);
    input.setScreenSize({float(config_.width), float(config_.height)});
    if (!config_.storePath.empty()) store.open(config_.storePath);
    readSceneList();
}

World::~World() {
    g_current = this;
    // Scene objects first (their components see onDisable/onDestroy), then templates.
    std::vector<GameObject*> roots = roots_;
    // Walks a copy, since destroyImmediate() erases from roots_.
    for (GameObject* r : roots) destroyImmediate(r);
    // Gathered first, because releaseObject() reorders objects_ while objects are being destroyed.
    std::vector<GameObject*> rest;
    for (auto& o : objects_)
        if (!o->parent()) rest.push_back(o.get());
    for (GameObject* r : rest) destroyImmediate(r);
    scheduler_->clear();
    systems_.clear();
    // Comes after the callbacks, so settings written in onDisable or onDestroy are committed too.
    store.commit();
    physics_->clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    g_current = previous_;
}

System* World::addSystem(std::unique_ptr<System> s) {
    systems_.push_back(std::move(s));
    return systems_.back().get();
}

// ------------------------------------------------------------------ assets and scenes

std::string World::findAsset(const std::string& relative) const {
    // The first part is the folder the rest must stay in ("scenes/x.json").
    std::size_t slash = relative.find('/');
    if (slash == std::string::npos) return resolveAsset(config_.assetRoots, "", relative);
    // The first slash splits: "scenes/a/b.json" gives the folder "scenes" and the rest "a/b.json".
    return resolveAsset(config_.assetRoots, relative.substr(0, slash), relative.substr(slash + 1));
}

void World::readSceneList() {
    // Every scenes/build*.json of every root, in file-name order: the game has one
    // list, test data may split theirs by topic.
    for (const std::string& root : config_.assetRoots) {
        fs::path dir = fs::path(root) / "scenes";
        std::error_code ec;
        // A root without a scenes folder is passed over; the error code keeps the call from
        // throwing.
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> lists;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            std::string n = e.path().filename().string();
            // rfind at position 0 tests the prefix: "build_a.json" passes, "rebuild.json" does
            // not.
            if (n.rfind("build", 0) == 0 && e.path().extension() == ".json") lists.push_back(e.path());
        }
        // The game's own list comes first: its first scene is where the game starts.
        std::sort(lists.begin(), lists.end(), [](const fs::path& a, const fs::path& b) {
            bool ma = a.filename() == "build.json", mb = b.filename() == "build.json";
            // In plain order "build-a.json" would come before "build.json", because '-' sorts
            // before '.'.
            return ma != mb ? ma : a.filename() < b.filename();
        });
        for (const fs::path& p : lists) {
            std::ifstream in(p);
            try {
                // Comments are allowed in the list. A parse error or a missing "scenes" throws,
                // and the catch below goes on with the next list; names added before the error
                // stay.
                nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
                // The first appearance of a name fixes its build index; repeats in later lists are
                // skipped.
                for (auto& s : j.at("scenes"))
                    if (s.is_string() && std::find(sceneList_.begin(), sceneList_.end(), s.get<std::string>()) ==
                                             sceneList_.end())
                        sceneList_.push_back(s.get<std::string>());
            } catch (const std::exception& e) {
                Log::error(p.string() + ": the scene list is unreadable: " + e.what());
            }
        }
    }
}

// The index is the position in sceneList_, or -1 for a name that is not listed.
int World::buildIndex(const std::string& name) const {
    auto it = std::find(sceneList_.begin(), sceneList_.end(), name);
    return it == sceneList_.end() ? -1 : int(it - sceneList_.begin());
}

bool World::sceneExists(const std::string& name) const {
    return buildIndex(name) >= 0 && !loader_->sceneFile(name).empty();
}

// Queues the load for endOfFrame(), so the calling object lives on until then. A second call
// before that replaces the first.
bool World::loadScene(const std::string& name) {
    if (!sceneExists(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: it is not in the scene list");
        return false;
    }
    pendingScene_ = name;
    return true;
}

// Unlike loadScene(), this replaces the scene within the call, without waiting for endOfFrame().
bool World::loadSceneNow(const std::string& name) {
    if (!sceneExists(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: it is not in the scene list");
        return false;
    }
    performSceneLoad(name);
    return activeScene_ == name;
}

// Systems hear of it first, while the objects still exist. The root list is copied because
// destroyImmediate() erases from it. A root that an earlier callback destroyed is still readable,
// as its memory sits in graveyard_, and is then ignored.
void World::unloadScene() {
    for (auto& s : systems_) s->sceneUnloading();
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (!r->persistent_) destroyImmediate(r);
    delayedDestroy_.clear();
}

void World::performSceneLoad(const std::string& name) {
    // Read the new scene before the old one goes, so a broken file keeps the game where it is.
    {
        Diagnostics probe;
        probe.echoToLog = false;
        std::string file = loader_->sceneFile(name);
        std::string error;
        if (!loader_->preread(file, error)) {
            Log::error(file + ": scene \"" + name + "\" not loaded: " + error);
            return;
        }
    }
    unloadScene();
    Diagnostics diag;
    std::vector<GameObject*> roots;
    // Activation is held back until the whole scene is built, so an awake can find objects created
    // after its own. Restoring the former value keeps a load inside an already deferred section
    // deferred.
    bool wasDeferred = deferActivation_;
    deferActivation_ = true;
    loader_->buildScene(name, roots, diag);
    deferActivation_ = wasDeferred;
    // Set before activation, so awake code sees the new scene's name.
    activeScene_ = name;
    if (!deferActivation_) activateRoots(roots);
    // awake and onEnable have run by now unless activation is deferred; start follows in
    // flushStarts().
    for (auto& s : systems_) s->sceneLoaded();
}

void World::activateRoots(const std::vector<GameObject*>& roots) {
    // Tested per root, since callbacks of an earlier root may destroy or switch off a later one.
    for (GameObject* r : roots)
        if (r->alive() && r->activeInHierarchy()) objectActivated(r);
}

// ------------------------------------------------------------------ objects

GameObject* World::createObject(const std::string& name, GameObject* parent, bool asTemplate) {
    auto g = std::make_unique<GameObject>(*this, name);
    GameObject* raw = g.get();
    if (!asTemplate) hierarchyChanged();
    raw->template_ = asTemplate;
    // The object's index in objects_, which lets releaseObject() remove it without a search.
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(g));
    if (parent) {
        raw->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&raw->transform_);
        raw->transform_.markDirty();
    } else if (!asTemplate) {
        // Templates stay out of roots_, so find() and unloadScene() do not meet them.
        roots_.push_back(raw);
    }
    return raw;
}

// The registry tells which update functions the type has, and addToLists() lists the component
// just for those. On an active object awake and onEnable run within this call; otherwise
// objectActivated() sees to them later.
void World::componentAdded(Component* c) {
    hierarchyChanged();
    if (const ComponentType* t = ComponentRegistry::find(c->typeName())) {
        c->life().hasUpdate = t->hasUpdate;
        c->life().hasLateUpdate = t->hasLateUpdate;
        c->life().hasFixedUpdate = t->hasFixedUpdate;
    }
    GameObject* o = c->gameObject();
    if (deferActivation_ || !o->activeInHierarchy()) return;
    auto& L = c->life();
    // Set before the call, so that an activation caused by awake itself does not run awake again.
    L.awoken = true;
    guard(c, "awake", [&] { c->awake(); });
    // awake may have destroyed or disabled the component, switched its object off, or already led
    // to onEnable, so these are tested afresh.
    if (c->alive() && c->enabled() && o->activeInHierarchy() && !L.enableNotified) enableComponent(c);
}

// First half of a copy: builds the tree and records original and copy in map. Component fields
// wait for cloneInactive(), because a reference may point to an object that has no copy yet.
GameObject* World::cloneTree(const GameObject* src, GameObject* parent, bool asTemplate,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject* dst = createObject(src->name, parent, asTemplate);
    dst->tag_ = src->tag_;
    // The tag was set directly, so the index is kept up here. Templates stay out of it, or
    // findWithTag() would have to sort them out.
    if (dst->tag_ != "Untagged" && !asTemplate) tagged_[dst->tag_].push_back(dst);
    dst->activeSelf_ = src->activeSelf_;
    dst->transform_.localPos_ = src->transform_.localPos_;
    dst->transform_.localRot_ = src->transform_.localRot_;
    dst->transform_.localScale_ = src->transform_.localScale_;
    dst->transform_.markDirty();
    map[src] = dst;
    for (auto& c : src->components_) {
        if (!c->alive()) continue;
        const ComponentType* t = ComponentRegistry::find(c->typeName());
        if (!t) {
            Log::error(std::string("cannot copy unregistered component ") + c->typeName() + " of " + src->path());
            continue;
        }
        std::unique_ptr<Component> copy = t->create();
        copy->attach(dst);
        if (!c->enabled()) copy->setEnabled(false);  // not attached to the world yet: no callbacks
        Component* raw = copy.get();
        dst->components_.push_back(std::move(copy));
        raw->life().hasUpdate = t->hasUpdate;
        raw->life().hasLateUpdate = t->hasLateUpdate;
        raw->life().hasFixedUpdate = t->hasFixedUpdate;
        map[c.get()] = raw;
    }
    // Children are copied in order, so the copy has the same hierarchy order.
    for (Transform* ch : src->transform_.children_) cloneTree(&ch->gameObject(), dst, asTemplate, map);
    return dst;
}

// Returns the copy without awake or onEnable having run; activation is left to the caller. A null
// or dead original gives null.
GameObject* World::cloneInactive(const GameObject* original, GameObject* parent, bool asTemplate) {
    if (!original || !original->alive()) return nullptr;
    std::unordered_map<const Object*, Object*> map;
    GameObject* root = cloneTree(original, parent, asTemplate, map);
    // Copy every field; references into the original now point into the copy.
    for (auto& [src, dst] : map) {
        auto* sc = dynamic_cast<const Component*>(src);
        // Game objects are skipped here, as cloneTree() has already copied their values.
        if (!sc) continue;
        auto* dc = static_cast<Component*>(dst);
        FieldList a, b;
        const_cast<Component*>(sc)->fields(a);
        dc->fields(b);
        // Both lists come from the same component type, so entry i is the same field on both
        // sides.
        for (std::size_t i = 0; i < a.items.size() && i < b.items.size(); ++i) {
            auto remap = [&](Object* o) -> Object* {
                // References to things outside the copied tree stay as they are. If A refers to
                // its child B and to an outside C, the copy of A refers to the copy of B and to
                // the same C.
                auto it = map.find(o);
                return it == map.end() ? o : it->second;
            };
            std::visit(
                [&](auto&& from) {
                    using P = std::decay_t<decltype(from)>;
                    auto& to = std::get<P>(b.items[i].second);
                    if constexpr (std::is_same_v<P, RefField>) {
                        to.ref->reset(remap(from.ref->object()));
                    } else if constexpr (std::is_same_v<P, RefListField>) {
                        std::size_t n = from.size(from.list);
                        // The target list gets the source's length first, so that the entries
                        // written below exist.
                        to.resize(to.list, n);
                        for (std::size_t k = 0; k < n; ++k)
                            to.at(to.list, k).reset(remap(from.at(from.list, k).object()));
                    } else {
                        *to = *from;
                    }
                },
                a.items[i].second);
        }
    }
    return root;
}

GameObject* World::freshCopy(const GameObject* original, GameObject* parent) {
    if (!original || !original->alive()) {
        Log::error("instantiate: the template is gone");
        return nullptr;
    }
    // Cloned without a parent, which lists the copy in roots_. When there is a parent the copy is
    // taken out again and linked by hand, and no callback runs before the caller has finished
    // placing it.
    GameObject* copy = cloneInactive(original, nullptr, false);
    copy->name = original->name + "(Clone)";
    if (parent) {
        // Hung under the parent keeping its local values, as the template had them.
        std::erase(roots_, copy);
        copy->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&copy->transform_);
        copy->transform_.markDirty();
    }
    return copy;
}

GameObject* World::instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    GameObject* copy = freshCopy(original, worldPositionStays ? nullptr : parent);
    if (!copy) return nullptr;
    // The copy starts at the top level, so setParent() has a world position to keep. Without
    // worldPositionStays, freshCopy() has already hung it under the parent with the template's
    // local values.
    if (parent && worldPositionStays) copy->transform().setParent(&parent->transform(), true);
    if (!deferActivation_ && copy->activeInHierarchy()) objectActivated(copy);
    return copy;
}

GameObject* World::instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* copy = freshCopy(original, parent);
    if (!copy) return nullptr;
    // Placed before activation, so awake and onEnable see the final position and rotation.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    if (!deferActivation_ && copy->activeInHierarchy()) objectActivated(copy);
    return copy;
}

GameObject* World::loadResource(const std::string& path) { return loader_->resource(path); }

GameObject* World::instantiateResource(const std::string& path, GameObject* parent) {
    GameObject* t = loadResource(path);
    return t ? instantiate(t, parent) : nullptr;
}

// The flag goes on the topmost parent, because unloadScene() looks at roots. Marking a child
// therefore keeps the whole tree it belongs to.
void World::dontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    GameObject* r = o;
    while (r->parent()) r = r->parent();
    r->persistent_ = true;
}

// Queued as a reference and not as a plain pointer, so a target that dies earlier by another way
// is skipped. A delay of 2 at game time 10 falls due at 12; it counts game time and stands still
// at time scale 0.
void World::destroy(GameObject* o, float delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) delayedDestroy_.push_back({RefBase(o), time.time() + delay});
    else pendingDestroy_.emplace_back(o);
}

void World::destroy(Component* c) {
    if (!c || !c->alive()) return;
    pendingDestroy_.emplace_back(c);
}

// Leaves a null that flushStarts() skips. Entries it has already swapped into its batch are not
// reached from here; its alive() test covers those.
void World::forgetPending(Component* c) {
    for (auto& p : pendingStart_)
        if (p == c) p = nullptr;
}

// The order is onDisable, onDestroy, then the stop of scheduled work and the removal from the
// lists. The destroying flag turns away a second call made from inside these callbacks.
void World::destroyImmediate(Component* c) {
    if (!c || !c->alive() || c->life().destroying) return;
    hierarchyChanged();
    c->life().destroying = true;
    if (c->life().enableNotified && !deferActivation_) disableComponent(c);
    // A component that was never awoken gets no onDestroy.
    if (c->life().awoken) guard(c, "onDestroy", [&] { c->onDestroy(); });
    scheduler_->stopAll(c);
    unregisterRunning(c);
    forgetPending(c);
    // Comes after the callbacks, which therefore still find the component alive.
    c->kill();
    GameObject* o = c->gameObject();
    auto it = std::find_if(o->components_.begin(), o->components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != o->components_.end()) {
        // Ownership moves to the graveyard, because the caller may be a method of this very
        // component.
        componentGraveyard_.push_back(std::move(*it));
        o->components_.erase(it);
    }
}

void World::destroyImmediate(GameObject* o) {
    if (!o || o->destroyed_) return;
    hierarchyChanged();
    // onDisable runs for the whole tree before the first onDestroy.
    if (o->activeInHierarchy() && !deferActivation_) objectDeactivated(o);
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        // Pushed in reverse so that they come off in order: children 1, 2, 3 go on as 3, 2, 1.
        // Parents land in the list before their children.
        for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    // The whole tree is marked before onDestroy runs, so a callback that destroys another object
    // of the tree has no further effect.
    for (GameObject* g : all) g->destroyed_ = true;
    for (GameObject* g : all)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            // Fetched by index, since onDestroy may add a component and move the array.
            Component* c = g->components_[i].get();
            if (!c->alive() || c->life().destroying) continue;
            c->life().destroying = true;
            if (c->life().awoken) guard(c, "onDestroy", [&] { c->onDestroy(); });
        }
    // A separate pass, so that during onDestroy the components of the tree can still reach one
    // another.
    for (GameObject* g : all)
        for (auto& c : g->components_) {
            scheduler_->stopAll(c.get());
            unregisterRunning(c.get());
            forgetPending(c.get());
            c->kill();
        }
    // Out of the tree, the root list and the tag index; memory is freed at the next frame.
    o->transform_.detachFromParent();
    std::erase(roots_, o);
    for (GameObject* g : all) {
        if (g->tag_ != "Untagged") std::erase(tagged_[g->tag_], g);
        g->markDead();
        releaseObject(g);
    }
}

// Fills the gap with the last object: when slot 1 of 5 is released, the object from slot 4 moves
// to slot 1 and its slot_ follows. The order of objects_ is therefore not the order of creation.
void World::releaseObject(GameObject* o) {
    std::size_t i = o->slot_;
    if (i >= objects_.size() || objects_[i].get() != o) return;
    graveyard_.push_back(std::move(objects_[i]));
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->slot_ = i;
    }
    objects_.pop_back();
}

// Expects tag_ to hold the new tag already, with the former one passed in. "Untagged" has no entry
// in the index.
void World::tagChanged(GameObject* o, const std::string& oldTag) {
    if (o->template_ || o->destroyed_) return;
    if (oldTag != "Untagged") std::erase(tagged_[oldTag], o);
    if (o->tag_ != "Untagged") tagged_[o->tag_].push_back(o);
}

// Called after the link has changed, with the active state from before. A move between two active
// parents makes no callbacks, because only a difference between the two states does.
void World::parentChanged(GameObject* o, bool wasActive) {
    hierarchyChanged();
    if (!o->template_) {
        bool isRoot = o->parent() == nullptr;
        bool listed = std::find(roots_.begin(), roots_.end(), o) != roots_.end();
        if (isRoot && !listed) roots_.push_back(o);
        if (!isRoot && listed) std::erase(roots_, o);
    }
    bool now = o->activeInHierarchy();
    if (!wasActive && now) objectActivated(o);
    else if (wasActive && !now) objectDeactivated(o);
}

// ------------------------------------------------------------------ queries

GameObject* World::find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        // "/A/B/C" and "A/B/C" both give the root name "A" and the rest "B/C".
        std::string p = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        std::string first = p.substr(0, p.find('/'));
        std::string rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
        // Roots may share a name, so the search goes on when one lacks the path or the object
        // found is inactive.
        for (GameObject* r : roots_) {
            if (r->name != first) continue;
            Transform* t = rest.empty() ? &r->transform() : r->transform().find(rest);
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    // Depth first, parents before children, inactive branches skipped.
    struct Walk {
        const std::string& name;
        GameObject* operator()(GameObject* g) const {
            // The object's own flag is enough, since the walk arrives here through active parents.
            if (!g->activeSelf_) return nullptr;
            if (g->name == name) return g;
            for (Transform* ch : g->transform_.children_)
                if (GameObject* found = (*this)(&ch->gameObject())) return found;
            return nullptr;
        }
    } walk{nameOrPath};
    for (GameObject* r : roots_)
        if (GameObject* found = walk(r)) return found;
    return nullptr;
}

// Objects are held in the order they got the tag, which need not be hierarchy order; the first
// active one is returned.
GameObject* World::findWithTag(const std::string& tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (GameObject* g : it->second)
        if (g->activeInHierarchy()) return g;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (GameObject* g : it->second)
        if (g->activeInHierarchy()) out.push_back(g);
    return out;
}

// ------------------------------------------------------------------ lifecycle

void World::collectActive(GameObject* o, std::vector<Component*>& out) {
    // The caller has made sure that the parents are active, so the own flag decides for the
    // branch.
    if (!o->activeSelf_ || o->destroyed_) return;
    for (auto& c : o->components_)
        if (c->alive()) out.push_back(c.get());
    for (Transform* ch : o->transform_.children_) collectActive(&ch->gameObject(), out);
}

// A component gets awake and then onEnable before the next one has its turn, parents before
// children. Code in awake can therefore not count on later components being awake.
void World::objectActivated(GameObject* o) {
    if (deferActivation_ || !o->activeInHierarchy()) return;
    std::vector<Component*> comps;
    collectActive(o, comps);
    std::vector<RefBase> refs(comps.begin(), comps.end());  // a callback may destroy later entries
    for (auto& r : refs) {
        auto* c = static_cast<Component*>(r.object());
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        auto& L = c->life();
        if (!L.awoken) {
            L.awoken = true;
            guard(c, "awake", [&] { c->awake(); });
        }
        // awake may have destroyed the component or switched its object off; then onEnable is left
        // out.
        if (!c->alive() || !c->gameObject()->activeInHierarchy()) continue;
        if (c->enabled() && !L.enableNotified) enableComponent(c);
    }
}

// Goes by enableNotified and not by the active flags, which have already changed for a caller such
// as parentChanged(). It marks the components that had onEnable and are still owed an onDisable.
void World::objectDeactivated(GameObject* o) {
    std::vector<Component*> comps;
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            if (c->alive() && c->life().enableNotified) comps.push_back(c.get());
        for (Transform* ch : g->transform_.children_) stack.push_back(&ch->gameObject());
    }
    std::vector<RefBase> refs(comps.begin(), comps.end());
    for (auto& r : refs)
        if (auto* c = static_cast<Component*>(r.object()); c && c->life().enableNotified) disableComponent(c);
}

// Callbacks run on a change of state, so setting the same value twice does nothing. On an inactive
// object the new value takes effect in objectActivated().
void World::componentEnabledChanged(Component* c, bool enabled) {
    hierarchyChanged();
    if (deferActivation_ || !c->gameObject()->activeInHierarchy() || c->gameObject()->isTemplate()) return;
    if (enabled && !c->life().enableNotified) enableComponent(c);
    else if (!enabled && c->life().enableNotified) disableComponent(c);
}

void World::enableComponent(Component* c) {
    auto& L = c->life();
    L.enableNotified = true;
    guard(c, "onEnable", [&] { c->onEnable(); });
    // onEnable may have destroyed or disabled the component again; it must not enter the lists
    // then.
    if (c->alive() && L.enableNotified) registerRunning(c);
}

// The flag and the list entries go before the callback, so onDisable cannot set off a second
// onDisable for the same component.
void World::disableComponent(Component* c) {
    c->life().enableNotified = false;
    unregisterRunning(c);
    guard(c, "onDisable", [&] { c->onDisable(); });
}

// Before its first start a component waits in pendingStart_, and flushStarts() lists it later. One
// that has started and is enabled again goes straight into the lists. The pendingStart flag keeps
// it from being queued twice.
void World::registerRunning(Component* c) {
    auto& L = c->life();
    if (!L.started) {
        if (!L.pendingStart) {
            L.pendingStart = true;
            pendingStart_.push_back(c);
        }
        return;
    }
    addToLists(c);
}

// A slot below 0 means not listed, so a second call adds nothing. A component enabled again is
// appended at the end and so loses its former place in the order.
void World::addToLists(Component* c) {
    auto& L = c->life();
    if (L.hasUpdate && L.updateSlot < 0) {
        L.updateSlot = int(updateList_.size());
        updateList_.push_back(c);
    }
    if (L.hasLateUpdate && L.lateSlot < 0) {
        L.lateSlot = int(lateList_.size());
        lateList_.push_back(c);
    }
    if (L.hasFixedUpdate && L.fixedSlot < 0) {
        L.fixedSlot = int(fixedList_.size());
        fixedList_.push_back(c);
    }
}

// The entry becomes null and is not erased, because runUpdates() may be walking the list and the
// slots of the others must stay right.
void World::unregisterRunning(Component* c) {
    auto& L = c->life();
    if (L.updateSlot >= 0) {
        updateList_[L.updateSlot] = nullptr;
        L.updateSlot = -1;
        updateHoles_ = true;
    }
    if (L.lateSlot >= 0) {
        lateList_[L.lateSlot] = nullptr;
        L.lateSlot = -1;
        lateHoles_ = true;
    }
    if (L.fixedSlot >= 0) {
        fixedList_[L.fixedSlot] = nullptr;
        L.fixedSlot = -1;
        fixedHoles_ = true;
    }
}

// Keeps the order and renumbers the slots: A, null, B, null, C becomes A, B, C, with B going from
// slot 2 to 1 and C from 4 to 2. It must not run during a pass, which relies on fixed positions.
void World::compact(std::vector<Component*>& list, int Component::LifeState::*slot) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->life().*slot = int(w);
        ++w;
    }
    list.resize(w);
}

void World::flushStarts() {
    while (!pendingStart_.empty()) {
        // Swapped out, because start may bring in further components. They gather in pendingStart_
        // and the outer loop starts them within the same call.
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (!c || !c->alive()) continue;
            auto& L = c->life();
            // Cleared before the tests, so a component skipped because it is disabled can queue
            // again when it is enabled.
            L.pendingStart = false;
            if (L.started || !L.enableNotified || !c->isActiveAndEnabled()) continue;
            L.started = true;
            guard(c, "start", [&] { c->start(); });
            if (c->alive() && L.enableNotified) addToLists(c);
        }
    }
}

void World::runUpdates(std::vector<Component*>& list, void (Component::*fn)()) {
    const char* what = fn == &Component::update ? "update" : fn == &Component::lateUpdate ? "lateUpdate" : "fixedUpdate";
    std::size_t n = list.size();  // components started meanwhile wait for the next pass
    for (std::size_t i = 0; i < n; ++i) {
        // Read afresh each turn, since a callback may append to the list or null a later entry.
        // The list does not shrink during the pass, so i stays in range.
        Component* c = list[i];
        if (!c) continue;
        guard(c, what, [&] { (c->*fn)(); });
    }
}

// ------------------------------------------------------------------ frame

void World::endOfFrame() {
    // The first round may load a queued scene, and the second then removes what was destroyed
    // during that load. A scene asked for meanwhile waits for the next call.
    for (int round = 0; round < 2; ++round) {
        // Game time is a sum of float steps, so a small margin is allowed: a target due at 12 also
        // goes at 11.9999995.
        double now = time.time();
        for (auto& d : delayedDestroy_)
            if (d.target.object() && now + 1e-6 >= d.at) {
                pendingDestroy_.push_back(d.target);
                d.target.reset();
            }
        // Drops the entries just handed over as well as those whose target died in another way.
        std::erase_if(delayedDestroy_, [](const Delayed& d) { return !d.target.object(); });
        // Repeats, since onDestroy may queue more objects.
        while (!pendingDestroy_.empty()) {
            std::vector<RefBase> batch;
            batch.swap(pendingDestroy_);
            for (auto& r : batch) {
                Object* o = r.object();
                if (!o) continue;
                if (auto* g = dynamic_cast<GameObject*>(o)) destroyImmediate(g);
                else if (auto* c = dynamic_cast<Component*>(o)) destroyImmediate(c);
            }
        }
        if (round == 0 && !pendingScene_.empty()) {
            std::string name;
            // Emptied before the load, so a loadScene() call from the new scene's awake is kept
            // and not wiped out.
            name.swap(pendingScene_);
            performSceneLoad(name);  // objects destroyed while it starts go before the frame is drawn
        } else {
            break;
        }
    }
}

void World::step(float realDelta) {
    World* prev = g_current;
    g_current = this;
    // The previous frame's callbacks have returned, so the memory of what they destroyed can go.
    graveyard_.clear();
    componentGraveyard_.clear();

    time.beginFrame(realDelta);
    input.beginFrame();
    flushStarts();

    // Time that does not fill a physics step carries over: 0.05 s at a step of 0.02 gives two
    // steps and leaves 0.01 for the next frame.
    physicsAccumulator_ += time.deltaTime();
    // The margin keeps rounding from putting off a step that is due. The test for a step above 0
    // prevents an endless loop.
    while (physicsAccumulator_ + 1e-7 >= time.fixedDeltaTime && time.fixedDeltaTime > 0) {
        physicsAccumulator_ -= time.fixedDeltaTime;
        time.setInFixedStep(true);
        runUpdates(fixedList_, &Component::fixedUpdate);
        if (fixedHoles_) {
            compact(fixedList_, &Component::LifeState::fixedSlot);
            fixedHoles_ = false;
        }
        physics_->step(time.fixedDeltaTime);
        time.setInFixedStep(false);
    }

    // Components that came up during the physics steps get their start before this frame's update.
    flushStarts();
    runUpdates(updateList_, &Component::update);
    // By index, since a system's update may add another and move the array.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->update();
    runUpdates(lateList_, &Component::lateUpdate);
    // Done once both passes are over, as lateUpdate can still leave holes in the update list.
    if (updateHoles_) {
        compact(updateList_, &Component::LifeState::updateSlot);
        updateHoles_ = false;
    }
    if (lateHoles_) {
        compact(lateList_, &Component::LifeState::lateSlot);
        lateHoles_ = false;
    }

    scheduler_->resumeDue(time.frameCount());
    // Before drawing, so objects destroyed in this frame are not rendered. The second call below
    // handles what the end-of-frame work destroyed.
    endOfFrame();
    renderer_->render();
    scheduler_->resumeEndOfFrame(time.frameCount());
    endOfFrame();
    store.commit();
    // Gives the place back to an outer world that was current; without one, this world stays
    // current between frames.
    g_current = prev ? prev : this;
}

}  // namespace gr
