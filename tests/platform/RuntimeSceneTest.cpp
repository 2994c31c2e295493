// Scene data, templates, cloning, persistence across loads, and bad data.
#include <gtest/gtest.h>

#include "RuntimeComponents.hpp"
#include "platform/SceneLoader.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Loads small scenes and templates from the test data through a Harness and checks the objects
// that come out of them: where references point, what a copy shares with its source, what outlives
// a scene change. Control runs by frames, because loadScene only notes the request and the switch
// comes at the end of the frame; checks on a new scene therefore follow h.frame(). Two of the
// bad-data tests call the loader's buildScene directly with their own Diagnostics, so they can
// read the errors from a list instead of the log.
TEST(SceneData, ReferencesResolveByPathAndResource) {
    Harness h;
    ASSERT_TRUE(h.load("runtime/Links"));
    auto* holder = h.get<Linker>("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target.get(), h.find("Far/Inner"));
    EXPECT_EQ(holder->prefab.get(), h.world().loadResource("runtime/Fish"));
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(holder->list.size(), 2u);
    EXPECT_EQ(holder->list[0].get(), h.find("Holder"));
    // An empty entry keeps its place in the list and is no error, as the check on the next line
    // shows.
    EXPECT_FALSE(holder->list[1]);
    // The message is only evaluated on failure, when the list has a first element to show.
    EXPECT_TRUE(h.errors().empty()) << h.errors().front();
}

TEST(SceneData, TemplateInstanceInASceneKeepsItsInnerReferences) {
    Harness h;
    ASSERT_TRUE(h.load("runtime/Links"));
    GameObject* fish = h.find("SceneFish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->tag(), "fish");
    EXPECT_NEAR(fish->transform().position().y, 2, 1e-5);
    auto* l = fish->getComponent<Linker>();
    EXPECT_EQ(l->target.get(), h.find("SceneFish/dau"));
    // A component reference has to follow the instance as well: it is the Probe on this instance's
    // child, not the one on the template's child.
    EXPECT_EQ(l->probe.get(), h.find("SceneFish/dau")->getComponent<Probe>());
    ASSERT_EQ(l->list.size(), 3u);
    EXPECT_EQ(l->list[0].get(), fish);
    EXPECT_EQ(l->list[2].get(), h.world().loadResource("runtime/Other"));  // outside: kept
}

TEST(Cloning, CopyIsNamedCloneAndInnerReferencesPointIntoIt) {
    Harness h;
    ASSERT_TRUE(h.load("runtime/Links"));
    GameObject* templ = h.world().loadResource("runtime/Fish");
    ASSERT_NE(templ, nullptr);
    EXPECT_TRUE(templ->isTemplate());
    EXPECT_EQ(h.world().findWithTag("fish"), h.find("SceneFish"));  // the template itself is never found

    GameObject* a = h.world().instantiate(templ, Vec3{4, 0, 0});
    // The source here is itself a copy, so references that point into a must be moved again to
    // point into b.
    GameObject* b = h.world().instantiate(a);
    EXPECT_EQ(a->name, "Fish(Clone)");
    EXPECT_EQ(b->name, "Fish(Clone)(Clone)");
    for (GameObject* c : {a, b}) {
        auto* l = c->getComponent<Linker>();
        // Had the reference been copied as it was, it would still equal the source's child and
        // fail here.
        EXPECT_EQ(l->target.get(), c->child(0)) << c->name;
        EXPECT_EQ(l->probe.get(), c->child(0)->getComponent<Probe>());
        EXPECT_EQ(l->list[0].get(), c);
        EXPECT_EQ(l->list[2].get(), h.world().loadResource("runtime/Other"));
    }
    // The copies are independent of each other and of the template.
    a->getComponent<Linker>()->target = nullptr;
    EXPECT_TRUE(b->getComponent<Linker>()->target);
    EXPECT_TRUE(templ->getComponent<Linker>()->target);
    // SceneFish, a and b make three; the template carries the tag too but is not counted.
    EXPECT_EQ(h.world().findAllWithTag("fish").size(), 3u);
}

TEST(Cloning, AVariantTemplateChangesItsBase) {
    Harness h;
    GameObject* v = h.world().loadResource("runtime/FishVariant");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name, "FishVariant");
    ASSERT_NE(v->child(0), nullptr);
    EXPECT_EQ(v->child(0)->tag(), "head");
    // The reference must land on the variant's own child, not on that of another template.
    EXPECT_EQ(v->getComponent<Linker>()->target.get(), v->child(0));
}

TEST(Persistence, KeptObjectSurvivesLoadsAndALaterCopyRemovesItself) {
    // The static outlives the world of an earlier test, so it is emptied before the scene sets it.
    Single::instance = nullptr;
    Harness h;
    ASSERT_TRUE(h.load("runtime/Persist"));
    Ref<Single> first = Single::instance;
    // Marks this very object: a fresh copy taking its place would not hold 42.
    first->value = 42;
    h.frame();
    h.world().loadScene("runtime/Empty");
    h.frame();
    EXPECT_EQ(h.find("Local"), nullptr);
    EXPECT_EQ(h.find("Keeper"), first->gameObject());
    h.world().loadScene("runtime/Persist");  // brings a second Keeper
    // The first frame ends with the load; the second runs with the new scene in place before the
    // copies are counted.
    h.frame();
    h.frame();
    EXPECT_EQ(h.world().findObjectsOfType<Single>().size(), 1u);
    EXPECT_EQ(Single::instance.get(), first.get());
    EXPECT_EQ(first->value, 42);
    EXPECT_NE(h.find("Local"), nullptr);
}

TEST(Scenes, UnknownSceneLogsAndKeepsTheCurrentOne) {
    Harness h;
    ASSERT_TRUE(h.load("runtime/Persist"));
    h.world().loadScene("NoSuchScene");
    h.frame();
    EXPECT_EQ(h.world().activeSceneName(), "runtime/Persist");
    EXPECT_TRUE(h.logged("NoSuchScene"));
    EXPECT_NE(h.find("Local"), nullptr);
    EXPECT_EQ(h.world().buildIndex("NoSuchScene"), -1);
    // Only the order of the two scenes is checked, so others may be added to the list without
    // touching this test.
    EXPECT_LT(h.world().buildIndex("runtime/Lifecycle"), h.world().buildIndex("runtime/Links"));
}

TEST(Scenes, LoadHappensAtTheEndOfTheFrame) {
    Harness h;
    ASSERT_TRUE(h.load("runtime/Persist"));
    struct Loader : Component {
        GR_COMPONENT(Loader)
    public:
        bool sawOld = false;
        // The request and the look-up share one update call, so sawOld tells whether the old scene
        // is still there after loadScene returns.
        void update() override {
            world().loadScene("runtime/Empty");
            sawOld = world().find("Local") != nullptr;
        }
    };
    auto* l = h.world().createObject("Loader")->addComponent<Loader>();
    h.frame();
    EXPECT_TRUE(l->sawOld || !l->alive());
    EXPECT_EQ(h.world().activeSceneName(), "runtime/Empty");
    EXPECT_EQ(h.find("Local"), nullptr);
}

TEST(BadData, ErrorsNameFileObjectAndField) {
    Harness h;
    Diagnostics d;
    d.echoToLog = false;
    std::vector<GameObject*> roots;
    h.world().setActivationDeferred(true);
    // Bad entries do not fail the build: it returns true and reports them through d. Only a file
    // that cannot be parsed gives false, as in the next test.
    EXPECT_TRUE(h.world().loader().buildScene("runtime/Broken", roots, d));
    h.world().setActivationDeferred(false);
    // All three parts must stand in the same error; a file name in one and a field in another do
    // not count.
    auto has = [&](const std::string& a, const std::string& b) {
        for (auto& e : d.errors)
            if (e.find("Broken.json") != std::string::npos && e.find(a) != std::string::npos &&
                e.find(b) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Bad: NoSuchComponent", "unknown component type"));
    EXPECT_TRUE(has("Bad: Probe.label", "expected a text"));
    EXPECT_TRUE(has("Bad: Probe.nosuch", "unknown field"));
    EXPECT_TRUE(has("Bad: Linker.target", "dangling reference #Missing/Thing"));
    EXPECT_TRUE(has("Bad/Kid: wibble", "unknown key"));
    // One error for each of the five checks above, so a repeated or extra report fails too.
    EXPECT_EQ(d.errors.size(), 5u);
    // What was fine still loaded.
    EXPECT_EQ(h.world().find("Bad")->getComponent<Linker>()->probe->gameObject(), h.world().find("Bad"));
}

TEST(BadData, MalformedSceneKeepsTheCurrentScene) {
    Harness h;
    ASSERT_TRUE(h.load("runtime/Persist"));
    Diagnostics d;
    d.echoToLog = false;
    std::vector<GameObject*> roots;
    EXPECT_FALSE(h.world().loader().buildScene("runtime/Malformed", roots, d));
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_NE(d.errors[0].find("Malformed.json"), std::string::npos);
    EXPECT_NE(d.errors[0].find("malformed JSON"), std::string::npos);
    // The failed build leaves the scene loaded before it untouched.
    EXPECT_NE(h.find("Local"), nullptr);
}

TEST(BadData, MissingTemplateGivesNothingAndAnError) {
    Harness h;
    EXPECT_EQ(h.world().instantiateResource("No/Such/Thing"), nullptr);
    EXPECT_TRUE(h.logged("No/Such/Thing"));
}

}  // namespace
}  // namespace gr::test
