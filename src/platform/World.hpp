#pragma once
// The running game: every object, the clock, the scheduler, the store, input,
// the services, and the frame loop. One world runs at a time (World::current()).
//
// Frame order (World::step), the one place it is decided:
//   1. clock advances; input applies its queued events
//   2. pending start() calls
//   3. physics steps for the accumulated game time, each: fixedUpdate() of every
//      component, then the physics step with its trigger callbacks
//   4. pending start() calls; update(); systems' update; lateUpdate()
//   5. resumed timed routines and due delayed calls
//   6. end of frame: due delayed destroys, destroys, then a requested scene load
//   7. render
//   8. end-of-frame routines
//   9. the store commits what this frame wrote
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/EventBus.hpp"
#include "platform/Log.hpp"
#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/Random.hpp"
#include "platform/Scheduler.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"

namespace gr {

class PhysicsWorld;
class Renderer;
class AudioSystem;
class SceneLoader;
struct Diagnostics;

// A service that takes part in the frame (tweens, the user interface, ...).
class System {
public:
    virtual ~System() = default;
    virtual void update() {}             // after the components' update()
    virtual void sceneUnloading() {}     // before the objects of the old scene go
    virtual void sceneLoaded() {}
};

struct WorldConfig {
    std::vector<std::string> assetRoots;  // searched in order; the game's assets/ last
    std::string generatedDir;             // audio and other build outputs
    std::string storePath;                // empty: memory-only store
    std::uint32_t seed = 1;
    bool headless = true;
    int width = 1280, height = 720;
};

class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    static World& get();

    const WorldConfig& config() const { return config_; }
    Time time;
    Random random;
    EventBus events;
    Input input;
    Store store;
    Scheduler& scheduler() { return *scheduler_; }
    PhysicsWorld& physics() { return *physics_; }
    Renderer& renderer() { return *renderer_; }
    AudioSystem& audio() { return *audio_; }
    SceneLoader& loader() { return *loader_; }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    System* addSystem(std::unique_ptr<System> s);

    // --- objects ---
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr, bool asTemplate = false);
    // Deep copy named "<name>(Clone)"; references inside the original point into the copy.
    GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
    GameObject* instantiate(const GameObject* original, Vec3 position, Quat rotation = {}, GameObject* parent = nullptr);
    // Copy without running anything (scene building); the caller activates it.
    GameObject* cloneInactive(const GameObject* original, GameObject* parent, bool asTemplate = false);
    // A template loaded by resource path ("UI/PanelYourScoreWin"); nullptr with an error line if missing.
    GameObject* loadResource(const std::string& path);
    GameObject* instantiateResource(const std::string& path, GameObject* parent = nullptr);

    void destroy(GameObject* o, float delay = 0);  // at the end of the frame, or after delay game seconds
    void destroy(Component* c);
    void destroyImmediate(GameObject* o);
    void destroyImmediate(Component* c);
    void dontDestroyOnLoad(GameObject* o);

    // --- queries; active objects only unless said ---
    GameObject* find(const std::string& nameOrPath) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (auto* c = r->getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_)
            for (T* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // --- scenes ---
    bool loadScene(const std::string& name);     // at the end of this frame; false: refused (logged)
    bool loadSceneNow(const std::string& name);  // start-up and tests
    const std::string& activeSceneName() const { return activeScene_; }
    int buildIndex(const std::string& name) const;  // position in the scene list, -1 if unknown
    int activeSceneBuildIndex() const { return buildIndex(activeScene_); }
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    bool sceneExists(const std::string& name) const;
    std::string findAsset(const std::string& relative) const;  // first root holding it, or empty

    // --- frame ---
    void step(float realDelta);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    long long frame() const { return time.frameCount(); }

    // --- engine internals (objects and components call these) ---
    // Increases whenever objects are activated, reparented, reordered or destroyed,
    // or components added, enabled or disabled: the user interface lays out again.
    unsigned long long hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }
    void objectActivated(GameObject* o);
    void objectDeactivated(GameObject* o);
    void componentEnabledChanged(Component* c, bool enabled);
    void componentAdded(Component* c);
    void tagChanged(GameObject* o, const std::string& oldTag);
    void parentChanged(GameObject* o, bool wasActive);
    // While building a scene, activation waits until the whole scene exists.
    void setActivationDeferred(bool deferred) { deferActivation_ = deferred; }
    bool activationDeferred() const { return deferActivation_; }
    void activateRoots(const std::vector<GameObject*>& roots);
    // Runs a callback of game code; an exception is logged, never passed on.
    template <class F>
    void guard(Component* c, const char* what, F&& f);

private:
    unsigned long long hierarchyVersion_ = 1;
    void flushStarts();
    void runUpdates(std::vector<Component*>& list, void (Component::*fn)());
    void compact(std::vector<Component*>& list, int Component::LifeState::*slot);
    void registerRunning(Component* c);
    void unregisterRunning(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void collectActive(GameObject* o, std::vector<Component*>& out);
    void endOfFrame();
    void performSceneLoad(const std::string& name);
    void unloadScene();
    void releaseObject(GameObject* o);
    GameObject* freshCopy(const GameObject* original, GameObject* parent);
    void addToLists(Component* c);
    void forgetPending(Component* c);
    GameObject* cloneTree(const GameObject* src, GameObject* parent, bool asTemplate,
                          std::unordered_map<const Object*, Object*>& map);
    void readSceneList();

    WorldConfig config_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneLoader> loader_;
    std::vector<std::unique_ptr<System>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, templates included
    std::vector<GameObject*> roots_;                    // scene and persistent roots, in order
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;

    std::vector<Component*> updateList_, lateList_, fixedList_, pendingStart_;
    bool updateHoles_ = false, lateHoles_ = false, fixedHoles_ = false;
    std::vector<RefBase> pendingDestroy_;
    struct Delayed {
        RefBase target;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;

    std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
    std::vector<std::string> sceneList_;
    std::string activeScene_;
    std::string pendingScene_;
    bool deferActivation_ = false;
    bool quitRequested_ = false;
    double physicsAccumulator_ = 0;
    World* previous_ = nullptr;
};

template <class F>
void World::guard(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(c ? c->typeName() : "engine") + "." + what + " on " +
                   (c && c->gameObject() ? c->gameObject()->path() : std::string("?")) + ": " + e.what());
    }
}

}  // namespace gr
