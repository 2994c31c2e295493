// A scene file is parsed once per load: the parse that checks it before the old
// scene goes is the one built. It serves that build only: a later build, or one
// after a refused file, reads the file as it is then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

class ScenePreread : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("scenes"));
        WorldConfig cfg;
        cfg.assetRoots = {dir.path(), GULPREEF_TEST_DATA, GULPREEF_ASSET_DIR};
        world = std::make_unique<World>(cfg);
    }
    void write(const std::string& text) { std::ofstream(dir.file("scenes/Once.json")) << text; }
    static std::string oneObject(const std::string& name) {
        return R"({ "objects": [ { "name": ")" + name + R"(" } ] })";
    }
    // The names of the roots a build of the scene makes.
    std::vector<std::string> build() {
        Diagnostics d;
        d.echoToLog = false;
        std::vector<GameObject*> roots;
        world->loader().buildScene("Once", roots, d);
        std::vector<std::string> names;
        for (GameObject* r : roots) names.push_back(r->name);
        for (GameObject* r : roots) world->destroyImmediate(r);
        return names;
    }

    TempDir dir;
    std::unique_ptr<World> world;
};

TEST_F(ScenePreread, TheCheckedParseServesOneBuildOnly) {
    SceneLoader& loader = world->loader();
    write(oneObject("First"));
    const std::string file = loader.sceneFile("Once");
    ASSERT_FALSE(file.empty());
    std::string error;
    ASSERT_TRUE(loader.preread(file, error)) << error;
    write(oneObject("Second"));
    EXPECT_EQ(build(), std::vector<std::string>{"First"});  // what was checked is what is built
    EXPECT_EQ(build(), std::vector<std::string>{"Second"});  // the next build reads the file again

    // A refused file leaves nothing behind for the build after it.
    ASSERT_TRUE(loader.preread(file, error));
    write("{ not json");
    EXPECT_FALSE(loader.preread(file, error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos);
    write(oneObject("Third"));
    EXPECT_EQ(build(), std::vector<std::string>{"Third"});
}

}  // namespace
}  // namespace gr::test
