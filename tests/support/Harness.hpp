#pragma once
// Headless fixture for scene-level tests: a world on the test data and the game's
// assets, fixed 1/60 s frames, injected input, and a captured log.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr::test {

struct HarnessOptions {
    std::string storePath;      // empty: a store in memory
    std::uint32_t seed = 1;
    int width = 1280, height = 720;
    bool renderer = false;      // open the off-screen renderer (screenshots)
    bool audio = false;         // the silent recording audio backend
    // The first levels open on the tutorial overlay, paused until it is closed.
    // Tests of play take it out as each scene loads; tests of the overlay keep it.
    bool levelTutorial = false;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    World& world() { return *world_; }
    Store& store() { return world_->store; }

    // Loads a scene by name (test data scenes first, then the game's).
    bool load(const std::string& scene);
    void frames(int n = 1);
    void seconds(double s);  // whole frames of 1/60 s, rounded up
    void frame() { frames(1); }

    GameObject* find(const std::string& nameOrPath) const;
    template <class T>
    T* get(const std::string& nameOrPath) const {
        GameObject* g = find(nameOrPath);
        return g ? g->getComponent<T>() : nullptr;
    }

    // Input in screen pixels from the top left (as in a screenshot).
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    void tap(float x, float y);  // down this frame, up the next
    void key(const std::string& name);  // press now, release next frame

    // The log since the start (or the last clearLog()).
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& infos() const { return infos_; }
    bool logged(const std::string& text) const;  // a line contains text
    int countLogged(const std::string& text) const;
    void clearLog();

private:
    std::unique_ptr<World> world_;
    std::vector<std::string> errors_, infos_;
};

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace gr::test
