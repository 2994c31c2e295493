// Animation state machines: parameters, states with frames and transform keys,
// transitions, the clock, and the game's own controllers (clam, spiny fish).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/render/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

using ojson = nlohmann::ordered_json;

// Builds animator controllers from JSON text, runs them on a fish object in a live scene and
// checks state, sprite, transform and colour as simulated time passes. A text goes through the
// parser here, then make() hands the result to an animator next to a sprite renderer. Tests set
// parameters and step frames before they look at the new state. A text that fails to parse is
// reported, yet the controller is still returned and the test goes on. The last tests parse faulty
// data and play the game's own controllers from a scene.
std::shared_ptr<const AnimatorController> controller(const char* text) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "test";
    std::string err;
    EXPECT_TRUE(parseAnimatorController(ojson::parse(text), *c, err)) << err;
    return c;
}

// The fish pattern of the game: swim, snap on "dopmoi", blink on "die".
const char* kFish = R"({
  "parameters": { "dopmoi": false, "die": false },
  "states": {
    "swim": { "frames": ["{base}_swim_1", "{base}_swim_2"], "fps": 4 },
    "snap": { "frames": ["{base}_snap_1"], "loop": false, "length": 0.3,
              "keys": { "scale": [[0, 1], [0.1, [1.2, 0.8]], [0.3, 1]] } },
    "die":  { "frames": ["{base}_die_1"], "loop": false, "length": 0.6, "keys": { "alpha": [[0, 1], [0.3, 0.2], [0.6, 1]] } }
  },
  "transitions": [
    { "from": "any", "to": "die", "when": { "die": true } },
    { "from": "swim", "to": "snap", "when": { "dopmoi": true } },
    { "from": "snap", "to": "swim", "atEnd": true },
    { "from": "die", "to": "swim", "atEnd": true }
  ]
})";

class AnimStateMachine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.load("render/Stage")); }
    // The sprite is named before the controller is set, because "{base}" in the frame names is
    // taken from it: "player/clown_swim_1" gives "player/clown", and the second swim frame becomes
    // "player/clown_swim_2".
    Animator* make(const char* text, const std::string& sprite = "player/clown_swim_1") {
        GameObject* g = h.world().createObject("Fish");
        sr = g->addComponent<SpriteRenderer>();
        sr->sprite.name = sprite;
        Animator* a = g->addComponent<Animator>();
        a->setController(controller(text));
        return a;
    }
    Harness h;
    // Belongs to the fish made last; a second make() in the same test overwrites it.
    SpriteRenderer* sr = nullptr;
};

TEST_F(AnimStateMachine, FramesPlayAtTheirRateAndTakeTheBaseFromTheSprite) {
    Animator* a = make(kFish);
    // The first state written is where play starts. That relies on ordered_json, which keeps the
    // written order; plain json sorts its keys and would put "die" first.
    EXPECT_EQ(a->currentState(), "swim");
    EXPECT_EQ(sr->sprite.name, "player/clown_swim_1");
    h.seconds(0.26);  // 4 frames a second: the second frame from 0.25 s
    EXPECT_EQ(sr->sprite.name, "player/clown_swim_2");
    // 0.51 s in all: two frames at 4 a second make a loop of 0.5 s, so the first frame is back.
    h.seconds(0.25);
    EXPECT_EQ(sr->sprite.name, "player/clown_swim_1");  // looping
}

TEST_F(AnimStateMachine, ParametersDriveTransitionsAndStatesReturnAtTheirEnd) {
    Animator* a = make(kFish);
    EXPECT_TRUE(a->hasParameter("dopmoi"));
    EXPECT_TRUE(a->hasParameter("die"));
    EXPECT_FALSE(a->hasParameter("Dopmoi"));
    a->setBool("dopmoi", true);
    EXPECT_TRUE(a->getBool("dopmoi"));
    h.frame();
    EXPECT_EQ(a->currentState(), "snap");
    EXPECT_EQ(sr->sprite.name, "player/clown_snap_1");
    // Held true: the snap plays to its end, back to swim, then snaps again.
    h.seconds(0.3);
    // The frame above and these 0.3 s cover the snap's length of 0.3. The fish is seen in swim for
    // a frame before the parameter, still true, sends it into the next snap.
    EXPECT_EQ(a->currentState(), "swim");
    h.frame();
    EXPECT_EQ(a->currentState(), "snap");
    a->setBool("dopmoi", false);
    h.seconds(0.35);
    EXPECT_EQ(a->currentState(), "swim");
    // From any state, before the state's own transitions.
    a->setBool("dopmoi", true);
    // In swim both conditions now hold, "any" to die and swim to snap; the one from "any" must
    // win.
    a->setBool("die", true);
    h.frame();
    EXPECT_EQ(a->currentState(), "die");
    EXPECT_EQ(sr->sprite.name, "player/clown_die_1");
    // Clearing the parameter does not cut the state short, since its only way out is atEnd at 0.6
    // s: still there after 0.5 s, over after 0.7 s.
    a->setBool("die", false);
    h.seconds(0.5);
    EXPECT_EQ(a->currentState(), "die");  // plays out
    h.seconds(0.2);
    // Not compared with "swim", because "dopmoi" is still true and the fish may already have gone
    // on from swim to snap.
    EXPECT_NE(a->currentState(), "die");
}

TEST_F(AnimStateMachine, FromAnyStateRestartsItselfOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        std::string text = std::string(R"({ "parameters": { "hit": false },
          "states": { "idle": {}, "hit": { "loop": false, "length": 1 } },
          "transitions": [ { "from": "any", "to": "hit", "when": { "hit": true }, "toSelf": )") +
                           (toSelf ? "true" : "false") + " } ] }";
        Animator* a = make(text.c_str());
        a->setBool("hit", true);
        // The condition holds for the whole half second. With toSelf the transition fires anew
        // every frame, so the state's time stays below 0.02 s, about one frame; without it the
        // time runs on to 0.5 s.
        h.seconds(0.5);
        EXPECT_EQ(a->currentState(), "hit");
        if (toSelf) EXPECT_LT(a->stateTime(), 0.02f);  // started over every frame
        else EXPECT_NEAR(a->stateTime(), 0.5f, 0.02f);
    }
}

TEST_F(AnimStateMachine, AnUnknownParameterIsReportedOnce) {
    // The fish controller has no "show". Setting it twice logs a single line, and reading it gives
    // false.
    Animator* a = make(kFish);
    a->setBool("show", true);
    a->setBool("show", false);
    EXPECT_FALSE(a->getBool("show"));
    EXPECT_EQ(h.countLogged("no parameter \"show\""), 1);
    // An unknown state is logged and leaves the current one running.
    a->play("nowhere");
    EXPECT_EQ(a->currentState(), "swim");
    EXPECT_EQ(h.countLogged("no state \"nowhere\""), 1);
}

TEST_F(AnimStateMachine, KeysAddToWhatTheGameDoesAndGoAwayAfterwards) {
    Animator* a = make(R"({
      "parameters": { "go": false },
      "states": {
        "idle": {},
        "bob": { "loop": false, "length": 1,
                 "keys": { "position": [[0, [0, 0]], [1, [0, 2]]], "rotation": [[0, 0], [1, 90]],
                           "scale": [[0, 1], [1, 3]], "alpha": [[0, 1], [1, 0.5]] } }
      },
      "transitions": [ { "from": "idle", "to": "bob", "when": { "go": true } },
                       { "from": "bob", "to": "idle", "when": { "go": false } } ]
    })");
    Transform& t = a->gameObject()->transform();
    t.setLocalPosition({1, 0, 0});
    t.setLocalEulerAngles({0, 180, 0});  // a fish turned to face left
    t.setLocalScale({2, 2, 1});
    a->setBool("go", true);
    h.seconds(0.5);
    // Meanwhile the game moves the fish along.
    t.setLocalPosition(t.localPosition() + Vec3{3, 0, 0});
    // 1.1 s in all, past the length of 1, so the keys hold their last values: x is 1 + 3 from the
    // game, y is 0 + 2 from the key, and the scale is 2 times 3.
    h.seconds(0.6);
    EXPECT_NEAR(t.localPosition().x, 4, 1e-4);
    EXPECT_NEAR(t.localPosition().y, 2, 1e-4);
    EXPECT_NEAR(t.localScale().x, 6, 1e-4);
    // Relative alpha goes into a tint of its own, so the renderer's colour stays the game's.
    EXPECT_NEAR(sr->animationTint.a, 0.5f, 1e-4);
    // The turn is about the fish's own z: still facing left, nose turned.
    Vec3 right = t.right();
    EXPECT_NEAR(right.x, 0, 1e-4);
    // The 180 degree turn about y leaves the up axis alone, and 90 degrees about the fish's own z
    // carry its right onto that axis. Only the size is checked, so up or down both pass.
    EXPECT_NEAR(std::fabs(right.y), 1, 1e-4);

    a->setBool("go", false);
    // Idle has no keys, so one frame is enough to take every offset of bob away again.
    h.frame();
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_NEAR(t.localPosition().x, 4, 1e-4);  // the game's move stays
    EXPECT_NEAR(t.localPosition().y, 0, 1e-4);  // the animation's is gone
    EXPECT_NEAR(t.localScale().x, 2, 1e-4);
    EXPECT_NEAR(t.right().x, -1, 1e-4);
    EXPECT_FLOAT_EQ(sr->animationTint.a, 1);
}

TEST_F(AnimStateMachine, APopFromNothingKeepsTheOwnScale) {
    Animator* a = make(R"({
      "parameters": { "show": false },
      "states": {
        "hidden": { "keys": { "scale": [[0, 0]] } },
        "showing": { "loop": false, "length": 0.3, "keys": { "scale": [[0, 0], [0.2, 1.2], [0.3, 1]] } }
      },
      "transitions": [ { "from": "hidden", "to": "showing", "when": { "show": true } },
                       { "from": "showing", "to": "hidden", "when": { "show": false } } ]
    })");
    // The scale key multiplies the object's own scale, here 1. A shown scale of 0 cannot be
    // divided back to it, so the own scale has to be remembered apart from what is shown.
    Transform& t = a->gameObject()->transform();
    // The object is given its size while hidden (scale 0 from the animation).
    EXPECT_NEAR(t.localScale().x, 0, 1e-6);
    a->setBool("show", true);
    h.seconds(0.5);
    EXPECT_NEAR(t.localScale().x, 1, 1e-4);
    a->setBool("show", false);
    h.frame();
    EXPECT_NEAR(t.localScale().x, 0, 1e-6);
    // The second pop shows that going back through 0 did not lose the own scale either.
    a->setBool("show", true);
    h.seconds(0.5);
    EXPECT_NEAR(t.localScale().y, 1, 1e-4);
}

TEST_F(AnimStateMachine, AbsoluteKeysSetTheValues) {
    Animator* a = make(R"({
      "states": { "slide": { "absolute": true, "loop": false, "length": 1,
                             "keys": { "position": [[0, [-300, 0]], [1, [0, 0]]], "alpha": [[0, 0], [1, 1]] } } }
    })");
    Transform& t = a->gameObject()->transform();
    // No frame has run yet: setting the controller already applies the first key.
    EXPECT_NEAR(t.localPosition().x, -300, 1e-3);
    h.seconds(0.5);
    // Half way from -300 to 0 is -150. One frame moves it by 300 / 60 = 5, so the margin of 6
    // allows for being a frame off.
    EXPECT_NEAR(t.localPosition().x, -150, 6);
    // Absolute alpha is written to the renderer's own colour, unlike the relative kind, which goes
    // to the tint.
    EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
    h.seconds(1);
    EXPECT_NEAR(t.localPosition().x, 0, 1e-4);
    // The state does not loop and has no transition out, so it rests on its last key and reports
    // that it is done.
    EXPECT_TRUE(a->stateFinished());
}

TEST_F(AnimStateMachine, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    const char* slide = R"({
      "states": { "slide": { "loop": false, "length": 1, "keys": { "position": [[0, [0, 0]], [1, [10, 0]]] } } }
    })";
    Animator* game = make(slide);
    Animator* real = make(slide);
    real->unscaledTime = true;
    // Scaled time now stands still while frames go on. Only the unscaled animator advances, half
    // of its 10 units in 0.5 s.
    h.world().time.timeScale = 0;
    h.seconds(0.5);
    EXPECT_NEAR(game->gameObject()->transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(real->gameObject()->transform().localPosition().x, 5, 0.2);
}

TEST_F(AnimStateMachine, ReactivationStartsOverAndStartStatePicksTheFirstState) {
    Animator* a = make(kFish);
    a->setBool("dopmoi", true);
    h.frame();
    EXPECT_EQ(a->currentState(), "snap");
    // No frame runs between switching off and on, so the reset belongs to the activation itself.
    // It takes back the state and also the parameters, which return to the controller's defaults.
    a->gameObject()->setActive(false);
    a->gameObject()->setActive(true);
    EXPECT_EQ(a->currentState(), "swim");
    EXPECT_FALSE(a->getBool("dopmoi"));

    GameObject* g = h.world().createObject("Shown", nullptr);
    // Kept inactive while it is put together, so that startState and the controller are both in
    // place when activation picks the first state.
    g->setActive(false);
    g->addComponent<SpriteRenderer>()->sprite.name = "player/clown_swim_1";
    Animator* b = g->addComponent<Animator>();
    b->startState = "die";
    b->setController(controller(kFish));
    g->setActive(true);
    EXPECT_EQ(b->currentState(), "die");
}

TEST(AnimControllers, BadDataNamesTheKey) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each text has one fault, and the parser must return false with a message that names the key
    // at fault. A rate of 0, a parameter that is not true or false, and a transition without any
    // condition are refused as well.
    const Case cases[] = {
        {R"({ "states": {} })", "\"states\""},
        {R"({ "states": { "a": {} }, "transitions": [ { "from": "a", "to": "b", "atEnd": true } ] })", "no state \"b\""},
        {R"({ "states": { "a": {} }, "transitions": [ { "from": "a", "to": "a", "when": { "x": true } } ] })",
         "no parameter \"x\""},
        {R"({ "states": { "a": { "fps": 0 } } })", "\"fps\""},
        {R"({ "states": { "a": { "keys": { "wiggle": [[0, 1]] } } } })", "keys.wiggle"},
        {R"({ "parameters": { "p": 1 }, "states": { "a": {} } })", "parameters.p"},
        {R"({ "states": { "a": {} }, "transitions": [ { "from": "a", "to": "a" } ] })", "\"when\" or \"atEnd\""},
    };
    for (const Case& c : cases) {
        AnimatorController ctl;
        std::string err;
        EXPECT_FALSE(parseAnimatorController(ojson::parse(c.text), ctl, err)) << c.text;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

// The game's clam animation, driven the way the animated clam drives it.
TEST(AnimControllers, TheClamOpensInTheLookItsFlagsAsk) {
    Harness h;
    ASSERT_TRUE(h.load("render/Creatures"));
    auto* clam = h.get<Animator>("Clam");
    auto* look = h.get<SpriteRenderer>("Clam");
    ASSERT_TRUE(clam && look);
    for (const char* p : {"dong", "khong", "trang", "den", "rung"}) EXPECT_TRUE(clam->hasParameter(p)) << p;
    struct Step {
        bool dong, khong, trang, den;
        const char* sprite;
    };
    // Every look is asked for from the closed clam, so a closing step stands before each opening.
    // The last step clears all the flags and expects the clam to stay closed.
    const Step steps[] = {
        {true, false, false, false, "creatures/clam_closed"},  {false, true, false, false, "creatures/clam_open_empty"},
        {true, false, false, false, "creatures/clam_closed"},  {false, false, true, false, "creatures/clam_open_white"},
        {true, false, false, false, "creatures/clam_closed"},  {false, false, false, true, "creatures/clam_open_black"},
        {true, false, false, false, "creatures/clam_closed"},  {false, false, false, false, "creatures/clam_closed"},
    };
    for (const Step& s : steps) {
        clam->setBool("dong", s.dong);
        clam->setBool("khong", s.khong);
        clam->setBool("trang", s.trang);
        clam->setBool("den", s.den);
        // The flags are set together with no frame between them, so the animator does not see a
        // mix of two steps.
        clam->setBool("rung", false);
        h.seconds(0.3);
        EXPECT_EQ(look->sprite.name, s.sprite);
    }
    EXPECT_TRUE(h.errors().empty());
}

TEST(AnimControllers, TheSpinyFishShowsItsSpinesWhileAttacking) {
    Harness h;
    ASSERT_TRUE(h.load("render/Creatures"));
    auto* spiny = h.get<Animator>("Spiny");
    auto* look = h.get<SpriteRenderer>("Spiny");
    ASSERT_TRUE(spiny && look);
    h.frame();
    // rfind from position 0 gives 0 only if the name starts with this text; the frame number after
    // it may be any.
    EXPECT_EQ(look->sprite.name.rfind("creatures/spiny_in_", 0), 0u);
    spiny->setBool("attack", true);
    h.seconds(0.5);
    EXPECT_EQ(spiny->currentState(), "out");
    EXPECT_EQ(look->sprite.name.rfind("creatures/spiny_out_", 0), 0u);
    spiny->setBool("attack", false);
    h.frame();
    EXPECT_EQ(look->sprite.name.rfind("creatures/spiny_in_", 0), 0u);
    // Whatever the attack did to the scale has to be gone in the same frame that leaves it.
    EXPECT_NEAR(spiny->gameObject()->transform().localScale().x, 1, 1e-5);
}

}  // namespace
}  // namespace gr::test
