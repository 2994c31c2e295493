/*
 * Runs a headless World for tests, keeps its log lines for them to search and makes temporary
 * directories. Tests load a scene, feed input and then step frames of a sixtieth of a second,
 * since time moves only through those steps. Pointer positions come in as pixels from the top left
 * and are turned over before they reach the world's input, which counts y from the bottom.
 */
#include "support/Harness.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/audio/Audio.hpp"
#include "platform/render/Renderer.hpp"

namespace gr::test {

namespace {
// Takes the level's tutorial overlay out before it starts, so the level plays
// as if it had none.
class NoLevelTutorial : public System {
public:
    explicit NoLevelTutorial(World& w) : w_(w) {}
    void sceneLoaded() override {
        if (GameObject* overlay = w_.find("Canvas/MenuTutorial")) overlay->setActive(false);
    }

private:
    World& w_;
};
}  // namespace

Harness::Harness(HarnessOptions o) {
    // Set before the world is built, so lines logged during its construction are kept too.
    Log::setSink([this](LogLevel level, const std::string& line) {
        (level == LogLevel::Error ? errors_ : infos_).push_back(line);
    });
    WorldConfig cfg;
    cfg.assetRoots = {GULPREEF_TEST_DATA, GULPREEF_ASSET_DIR};
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    cfg.storePath = o.storePath;
    cfg.seed = o.seed;
    cfg.headless = true;
    cfg.width = o.width;
    cfg.height = o.height;
    world_ = std::make_unique<World>(cfg);
    if (o.renderer) world_->renderer().init(true, o.width, o.height);
    if (o.audio) world_->audio().init(true);
    if (!o.levelTutorial) world_->addSystem(std::make_unique<NoLevelTutorial>(*world_));
}

Harness::~Harness() {
    // The world goes first, while the sink can still take its last lines. The sink holds this
    // object's address, so it must be cleared before the lists go.
    world_.reset();
    Log::setSink(nullptr);
}

bool Harness::load(const std::string& scene) { return world_->loadSceneNow(scene); }

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) world_->step(1.0f / 60.0f);
}

// Rounds up to whole frames: 0.5 s is 30. The tiny subtraction keeps a product that lands just
// above a whole number from costing an extra frame.
void Harness::seconds(double s) { frames(int(std::ceil(s * 60.0 - 1e-9))); }

GameObject* Harness::find(const std::string& nameOrPath) const { return world_->find(nameOrPath); }

void Harness::pointerDown(float x, float y) { world_->input.pointerDownAt({x, world_->input.screenSize().y - y}); }
void Harness::pointerMove(float x, float y) { world_->input.pointerMoveTo({x, world_->input.screenSize().y - y}); }
void Harness::pointerUp(float x, float y) { world_->input.pointerUpAt({x, world_->input.screenSize().y - y}); }
void Harness::tap(float x, float y) {
    pointerDown(x, y);
    pointerUp(x, y);
}
void Harness::key(const std::string& name) {
    world_->input.keyPress(name);
    world_->input.keyRelease(name);
}

bool Harness::logged(const std::string& text) const { return countLogged(text) > 0; }

int Harness::countLogged(const std::string& text) const {
    int n = 0;
    for (auto* v : {&errors_, &infos_})
        for (auto& l : *v)
            if (l.find(text) != std::string::npos) ++n;
    return n;
}

void Harness::clearLog() {
    errors_.clear();
    infos_.clear();
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gulpreef-test-XXXXXX").string();
    // mkdtemp writes the chosen name into its argument, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    char* p = mkdtemp(buf.data());
    path_ = p ? p : tmpl;
}

TempDir::~TempDir() {
    // The error code overload reports failures there instead of throwing from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace gr::test
