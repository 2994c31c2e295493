// The drawing rules of a minigame level, on a board with a wall in the middle
// (x -0.5..0.5, y -1..1) and a glass on the floor at the right.
#include <gtest/gtest.h>

#include "MinigameKit.hpp"
#include "minigame/GlassFill.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/LineRenderer.hpp"

namespace gr::test {
namespace {

// Draws lines with a simulated finger and checks which points the game manager accepts, what it
// shows when the wall blocks the path, and what a finished line becomes. A press starts a line,
// moves add points and one disabled collider segment between each two, and lifting turns the
// result into a falling body. The first finished line also releases the level's bodies and starts
// the water. The order of press, frame, moves and lift therefore matters in every test, and the
// event counters in events record what was announced.
class Drawing : public MinigameTest {
protected:
    void SetUp() override { open("minigame/Drawing"); }

    // Gathers the box colliders on the line's direct children in child order, so segment 0 joins
    // the first two points.
    std::vector<BoxCollider2D*> segments(GameObject* line) {
        std::vector<BoxCollider2D*> out;
        for (int i = 0; i < line->childCount(); ++i)
            if (auto* b = line->child(i)->getComponent<BoxCollider2D>()) out.push_back(b);
        return out;
    }
    RigidbodyType2D typeOf(const char* name) { return h.find(name)->getComponent<Rigidbody2D>()->bodyType; }
};

TEST_F(Drawing, PressOnTheWallStartsTheLineWhereTheFingerLeavesIt) {
    down(0, 0);
    EXPECT_FALSE(gm()->allowDrawing);
    EXPECT_FALSE(gm()->currentLine);
    move(0.3f, 0.2f);  // still on the wall
    EXPECT_FALSE(gm()->currentLine);
    EXPECT_FALSE(h.logged("out box 2"));

    move(1.0f, 0.2f);  // off it
    EXPECT_TRUE(h.logged("out box 2"));
    EXPECT_TRUE(gm()->allowDrawing);
    ASSERT_TRUE(gm()->currentLine);
    move(1.5f, 0.2f);
    move(2.0f, 0.3f);
    ASSERT_GE(gm()->listPoint.size(), 2u);
    for (Vec2 p : gm()->listPoint) EXPECT_GT(p.x, 0.5f) << "no point of the line lies on the wall";
    // The move that leaves the wall, to x 1.0, only creates the line. Its first point comes from
    // the move after that, at 1.5.
    EXPECT_NEAR(gm()->listPoint.front().x, 1.5f, 0.02f);
}

TEST_F(Drawing, AStrokeAcrossTheWallLeavesTheLineAndShowsTheGreyPreview) {
    down(-3, 0.5f);
    h.frame();
    move(-2.5f, 0.5f);
    move(-2.0f, 0.5f);
    move(-1.5f, 0.5f);
    // The press and three moves of half a unit make four points, the last at x -1.5.
    ASSERT_EQ(gm()->listPoint.size(), 4u);
    const Vec2 end = gm()->listPoint.back();

    move(1.5f, 0.5f);  // through the wall
    // The path from -1.5 to 1.5 crosses the wall, which spans -0.5 to 0.5, so the point goes to
    // the preview and the real line keeps its four.
    EXPECT_EQ(gm()->listPoint.size(), 4u);
    EXPECT_EQ(gm()->listPoint.back(), end);
    LineRenderer* preview = gm()->currentLineRenderer_NotAble.get();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->positionCount(), 1);
    EXPECT_NEAR(preview->getPosition(0).x, 1.5f, 0.02f);
    EXPECT_EQ(gm()->currentLine_NotAble->name, "Line_NotAble");
    EXPECT_EQ(gm()->LastMosPos.x, end.x) << "the blocked frame keeps the last free position";
    move(2.0f, 0.5f);
    EXPECT_EQ(preview->positionCount(), 2);

    // The path is judged from the last accepted point, so -1.5 to -1.2 is free: the line gains its
    // fifth point and the preview is emptied.
    move(-1.2f, 0.5f);  // back on a free path
    EXPECT_EQ(gm()->listPoint.size(), 5u);
    EXPECT_EQ(preview->positionCount(), 0);
    EXPECT_TRUE(gm()->listPoint_NotAble.empty());
    EXPECT_EQ(gm()->currentLineRenderer->positionCount(), 5);
}

TEST_F(Drawing, WithTwoPointsAStrokeThroughTheWallIsNotTested) {
    down(-1.5f, 0.5f);
    h.frame();
    move(-1.0f, 0.5f);
    ASSERT_EQ(gm()->listPoint.size(), 2u);
    move(1.5f, 0.5f);
    // The same crossing that was refused with four points is accepted here with two, giving a
    // third point and a second segment that runs through the wall.
    EXPECT_EQ(gm()->listPoint.size(), 3u);
    EXPECT_EQ(segments(gm()->currentLine.get()).size(), 2u);
}

TEST_F(Drawing, AFinishedLineIsHeavyThinAndFallsAndOnlyTheFirstStartsTheWater) {
    EXPECT_EQ(typeOf("Glass"), RigidbodyType2D::Static);
    EXPECT_EQ(typeOf("Wall"), RigidbodyType2D::Static);
    down(-6, 2);
    h.frame();
    move(-5, 2);
    move(-4, 1.5f);
    // While drawing the segments wait, disabled, at the drawing height.
    GameObject* line = gm()->currentLine.get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "Line");
    std::vector<BoxCollider2D*> segs = segments(line);
    ASSERT_EQ(segs.size(), 2u);
    float length = 0;
    for (auto* s : segs) {
        EXPECT_FALSE(s->enabled());
        EXPECT_FLOAT_EQ(s->size.y, 0.1f);
        EXPECT_EQ(s->gameObject()->name, "Collider");
        length += s->size.x;
    }
    // The segment spans the points at x -6 and -5, so it is 1 long and its centre lies at -5.5.
    EXPECT_NEAR(segs[0]->size.x, 1.0f, 1e-3f);
    EXPECT_NEAR(segs[0]->gameObject()->transform().position().x, -5.5f, 1e-3f);
    up(-4, 1.5f);

    ASSERT_EQ(gm()->listLine.size(), 1u);
    auto* rb = line->getComponent<Rigidbody2D>();
    ASSERT_TRUE(rb);
    // Mass is 500 times the drawn length times the drawing height of 0.1, although the colliders
    // are thinned to 0.05 on lifting. The segments are 1 and about 1.118 long, which gives about
    // 105.9. A mass worked out from the thinned height would be half that, far outside the 2
    // percent allowed.
    EXPECT_NEAR(rb->mass(), 500.0f * length * 0.1f, 500.0f * length * 0.1f * 0.02f);
    EXPECT_TRUE(rb->continuous);
    for (auto* s : segs) {
        EXPECT_TRUE(s->enabled());
        EXPECT_FLOAT_EQ(s->size.y, 0.05f);
    }
    EXPECT_EQ(events.dropWater, 1);
    EXPECT_EQ(gm()->clickCont, 1);
    EXPECT_TRUE(h.find("EffectQuad")->activeSelf());
    // Glass and wall are static until the first line is finished, so nothing in the level moves
    // while the player is still drawing it.
    EXPECT_EQ(typeOf("Glass"), RigidbodyType2D::Dynamic);
    EXPECT_EQ(typeOf("Wall"), RigidbodyType2D::Dynamic);
    const float y0 = line->transform().position().y;
    h.frames(20);
    EXPECT_LT(line->transform().position().y, y0 - 0.05f) << "a finished line falls";

    stroke({{-6, 3}, {-5, 3}, {-4, 3}});
    EXPECT_EQ(gm()->listLine.size(), 2u);
    EXPECT_EQ(events.dropWater, 1) << "later lines do not restart the water";
    EXPECT_EQ(gm()->clickCont, 1);
}

TEST_F(Drawing, ATapWithoutMovementLeavesNoLineAndNoWater) {
    down(-6, 2);
    up(-6, 2);
    h.frame();
    EXPECT_TRUE(gm()->listLine.empty());
    EXPECT_FALSE(h.find("Line"));
    EXPECT_EQ(events.dropWater, 0);
    // The count stays at 0, so a mere tap does not use up the first stroke, the one that starts
    // the water.
    EXPECT_EQ(gm()->clickCont, 0);
}

TEST_F(Drawing, ThePencilFollowsWhileHeldAndHidesOnLift) {
    GameObject* pencil = gm()->Pencil.get();
    EXPECT_FALSE(pencil->activeSelf());
    down(-6, 2);
    h.frame();
    move(-5, 2);
    EXPECT_TRUE(pencil->activeSelf());
    // It trails the finger by a frame, raised by detaY.
    EXPECT_NEAR(pencil->transform().position().x, -6.0f, 0.02f);
    // The finger is at height 2 and the pencil is raised by 0.35.
    EXPECT_NEAR(pencil->transform().position().y, 2.35f, 0.02f);
    up(-5, 2);
    EXPECT_FALSE(pencil->activeSelf());
}

struct StarCase {
    int star;
    std::vector<bool> shown;
};

class GlassStars : public MinigameTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(GlassStars, TheWinStoresAndShowsTheLevelsStars) {
    open("minigame/Drawing");
    auto* glass = h.find("Glass")->getComponent<GlassFill>();
    glass->Star = GetParam().star;
    glass->nextScene();
    glass->nextScene();  // a fill check reporting again changes nothing
    EXPECT_EQ(events.complete, 1);
    // The key joins Star with the scene name, and the grade is stored as given: 7 is kept as 7
    // even though only three stars can be shown.
    EXPECT_EQ(h.store().getInt("Starminigame/Drawing"), GetParam().star);
    GameObject* comp = h.find("LevComp");
    EXPECT_TRUE(comp->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(comp->child(i)->activeSelf(), GetParam().shown[i]) << "star " << i;
}

// Star i is shown when the grade is greater than i. Grades outside 0 to 3 need no special
// handling: 7 shows all three and -1 shows none.
INSTANTIATE_TEST_SUITE_P(Minigame, GlassStars,
                         ::testing::Values(StarCase{3, {true, true, true}}, StarCase{2, {true, true, false}},
                                           StarCase{1, {true, false, false}}, StarCase{0, {false, false, false}},
                                           StarCase{7, {true, true, true}}, StarCase{-1, {false, false, false}}));

}  // namespace
}  // namespace gr::test
