/*
 * Times a level and plays its ending as a chain of callbacks. The clock starts with the component;
 * the win event leads, after a delay, to Jump, whose path tween ends in CompleteMovePath, where
 * the counted seconds become a grade. The coins of that grade go out with OnShowUIEndMinigame,
 * which MenuMinigame waits for before it shows the end screen, so a break in the chain leaves the
 * level without one.
 */
#include "minigame/FishMinigame.hpp"

#include "core/EventID.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "minigame/MinigameNames.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

namespace minigame {
// Bounds are inclusive and tested in rising order: 7 seconds earns 600, 8 earns 400, 20 earns 100.
// CompleteMovePath picks the voice by these coin values, so change both together.
Grade gradeFor(int seconds) {
    if (seconds <= 7) return {600, "PERFECT"};
    if (seconds <= 14) return {400, "GREAT"};
    if (seconds <= 19) return {300, "GOOD"};
    return {100, "NOT BAD"};
}
}  // namespace minigame

void FishMinigame::fields(FieldVisitor& v) {
    v("waypointsPath", waypointsPath);
    v("waypoints", waypoints);
    v("spriteRenderer", spriteRenderer);
    v("textThank", textThank);
    v("time", time);
}

void FishMinigame::start() {
    World& w = world();
    w.events.registerListener(EventID::OnCompleteLevelMinimgame, this, [this](const std::any&) { OnCompleteLevelMinimgame(); });
    waypoints.clear();
    if (waypointsPath)
        for (int i = 0; i < waypointsPath->childCount(); ++i)
            waypoints.push_back(waypointsPath->child(i)->transform().position());
    spriteRenderer = getComponent<SpriteRenderer>();
    for (const char* res : {minigame::ResCanvasMinigame, minigame::ResBackground})
        if (GameObject* g = w.instantiateResource(res)) g->transform().setPosition({0, 0, g->transform().position().z});
    startRoutine(countSeconds());
}

Routine FishMinigame::countSeconds() {
    for (;;) {
        co_await seconds(1.0f);
        ++time;
    }
}

void FishMinigame::OnCompleteLevelMinimgame() {
    // A repeated win event must not schedule a second jump and with it a second reward.
    if (jumped_) return;
    jumped_ = true;
    invoke("Jump", jumpDelay, [this] { Jump(); });
}

void FishMinigame::Jump() {
    if (auto* s = SoundEffectsHelper::Instance.get()) s->MakeThaCaXuongNuocSound();
    if (spriteRenderer) Tween::fade(spriteRenderer.get(), 1.0f, 1.0f);
    Tween::path(gameObject(), waypoints, jumpSeconds, PathType::CatmullRom)
        .resolution(10)
        .lookAhead(0.01f)
        .ease(Ease::Linear)
        .onComplete([this] { CompleteMovePath(); });
}

void FishMinigame::CompleteMovePath() {
    // The clock still runs during the delay and the jump, so about 1 + 2 seconds after the win are
    // counted in.
    const minigame::Grade g = minigame::gradeFor(time);
    world().events.post(EventID::OnShowUIEndMinigame, std::any(g.coins));
    if (textThank) {
        if (auto* t = textThank->getComponentInChildren<Text>(true)) t->setText(g.word);
        textThank->setActive(true);
        Tween::scale(textThank.get(), Vec3{0.2f, 0.2f, 0}, 0.25f).ease(Ease::BounceOut);
    }
    if (auto* s = SoundEffectsHelper::Instance.get()) {
        if (g.coins == 600) s->MakePerfect();
        else if (g.coins == 400) s->MakeGreat();
        else if (g.coins == 300) s->MakeGood();
        else s->MakeNotBad();
    }
    // Read after the path has ended, so the swim starts where the jump landed.
    Vec3 p = transform().position();
    Tween::move(gameObject(), {p.x + 10, p.y, p.z}, 4.0f).ease(Ease::Linear);
}

GR_REGISTER_COMPONENT(FishMinigame);
GR_METHOD(FishMinigame, Jump);

}  // namespace gr
