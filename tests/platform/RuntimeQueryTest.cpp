// Finding components by type and objects by name: the answers the game relies on
// (which object, which component, inactive branches skipped) whatever mix of types
// was asked before.
#include <gtest/gtest.h>

#include "platform/TypeOf.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Swimmer is the base that Shark and Lantern share, so a query for it has to match derived
// classes, while Rock stands apart as the type that must not match.
class Swimmer : public Component {
    GR_COMPONENT(Swimmer)
};
class Shark : public Swimmer {
    GR_COMPONENT(Shark)
};
// An interface that is no component, as the drawing code has.
class Glows {
public:
    virtual ~Glows() = default;
};
// With two bases, the Glows part usually lies at another address than the Swimmer part, so a
// lookup by interface has to convert the pointer and not merely reinterpret it.
class Lantern : public Swimmer, public Glows {
    GR_COMPONENT(Lantern)
};
class Rock : public Component {
    GR_COMPONENT(Rock)
};

TEST(ObjectQueries, ByTypeFollowsEachObjectsOwnComponents) {
    Harness h;
    World& w = h.world();
    GameObject* a = w.createObject("a");
    GameObject* b = w.createObject("b");
    GameObject* c = w.createObject("c");
    Rock* rock = a->addComponent<Rock>();
    Shark* shark = a->addComponent<Shark>();
    Swimmer* plain = b->addComponent<Swimmer>();
    Lantern* lantern = c->addComponent<Lantern>();
    // Asked in both orders, so that an answer remembered for one type cannot leak into another.
    for (int round = 0; round < 2; ++round) {
        // Rock was added first, so the lookup has to pass over it to reach the Shark.
        EXPECT_EQ(a->getComponent<Swimmer>(), shark);
        EXPECT_EQ(a->getComponent<Shark>(), shark);
        EXPECT_EQ(a->getComponent<Rock>(), rock);
        EXPECT_EQ(a->getComponent<Lantern>(), nullptr);
        EXPECT_EQ(b->getComponent<Swimmer>(), plain);
        EXPECT_EQ(b->getComponent<Shark>(), nullptr);
        EXPECT_EQ(c->getComponent<Swimmer>(), static_cast<Swimmer*>(lantern));
        EXPECT_EQ(c->getComponent<Glows>(), static_cast<Glows*>(lantern));
        EXPECT_EQ(a->getComponent<Glows>(), nullptr);
        EXPECT_EQ(a->getComponents<Component>().size(), 2u);
    }
    // Removes one component and keeps the object; an answer remembered from the rounds above would
    // now point at the destroyed Shark.
    w.destroyImmediate(shark);
    EXPECT_EQ(a->getComponent<Swimmer>(), nullptr);
    EXPECT_EQ(a->getComponent<Rock>(), rock);
}

TEST(ObjectQueries, InChildrenSkipInactiveBranchesUnlessAsked) {
    Harness h;
    World& w = h.world();
    GameObject* root = w.createObject("root");
    GameObject* off = w.createObject("off", root);
    GameObject* deep = w.createObject("deep", off);
    GameObject* on = w.createObject("on", root);
    GameObject* onDeep = w.createObject("onDeep", on);
    // hidden and seen sit in sibling branches, with off created before on, so hidden comes first
    // in tree order once inactive objects count.
    Swimmer* hidden = deep->addComponent<Swimmer>();
    Swimmer* seen = onDeep->addComponent<Swimmer>();
    Rock* shown = on->addComponent<Rock>();
    off->setActive(false);

    EXPECT_EQ(root->getComponentInChildren<Swimmer>(), seen);
    EXPECT_EQ(root->getComponentInChildren<Swimmer>(true), hidden);
    EXPECT_EQ(root->getComponentsInChildren<Swimmer>(), std::vector<Swimmer*>{seen});
    EXPECT_EQ(root->getComponentsInChildren<Swimmer>(true), (std::vector<Swimmer*>{hidden, seen}));
    // The starting object's own state counts too, even when the search begins there.
    EXPECT_EQ(off->getComponentInChildren<Swimmer>(), nullptr);
    EXPECT_EQ(w.findObjectsOfType<Swimmer>(), std::vector<Swimmer*>{seen});
    EXPECT_EQ(w.findObjectOfType<Rock>(), shown);

    std::vector<Swimmer*> visited;
    forEachActiveComponent<Swimmer>(*root, [&](Swimmer* s) { visited.push_back(s); });
    EXPECT_EQ(visited, std::vector<Swimmer*>{seen});

    // Now both branches are off, and the Rock on this object itself is found only with the flag.
    on->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Swimmer>(), nullptr);
    EXPECT_EQ(w.findObjectOfType<Rock>(), nullptr);
    EXPECT_EQ(w.findObjectOfType<Rock>(true), shown);
}

TEST(ObjectQueries, ByNameGivesTheFirstActiveInTreeOrder) {
    Harness h;
    World& w = h.world();
    // Three objects are named twin; in tree order they are twinOff, twinDeep, twinRoot, and the
    // steps below switch which one is the first active.
    GameObject* first = w.createObject("first");
    GameObject* offBranch = w.createObject("offBranch", first);
    GameObject* twinOff = w.createObject("twin", offBranch);
    GameObject* inner = w.createObject("inner", first);
    GameObject* twinDeep = w.createObject("twin", inner);
    GameObject* second = w.createObject("second");
    GameObject* twinRoot = w.createObject("twin", second);
    offBranch->setActive(false);

    EXPECT_EQ(w.find("twin"), twinDeep);  // depth first: below the first root before the second root
    twinDeep->setActive(false);
    EXPECT_EQ(w.find("twin"), twinRoot);
    // twinOff was never switched off itself, only its parent, so it is back and comes first;
    // twinDeep stays inactive.
    offBranch->setActive(true);
    EXPECT_EQ(w.find("twin"), twinOff);
    EXPECT_EQ(w.find("nobody"), nullptr);
}

}  // namespace
}  // namespace gr::test
