#include "minigame/GlassFill.hpp"

#include <cstdlib>
#include <string>

#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "minigame/GameManager_SaveFish.hpp"
#include "minigame/MinigameNames.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace gr {

void GlassFill::fields(FieldVisitor& v) {
    v("gm", gm);
    v("Star", Star);
}

// A win opens the next level on the level-select screen, whose buttons read the
// key of their own number. Minigame levels are named by their number, so the
// next one's key is that number plus one; the scene's position in the build
// list would open some unrelated button.
std::string GlassFill::solvedKey(World& w, const std::string& scene) {
    char* end = nullptr;
    const long n = std::strtol(scene.c_str(), &end, 10);
    if (!scene.empty() && end && *end == 0 && n >= 0 && n < 100000) return std::to_string(n + 1);
    return std::to_string(w.buildIndex(scene));
}

void GlassFill::start() { gm = world().findObjectOfType<GameManager_SaveFish>(); }

void GlassFill::nextScene() {
    // The fill check may report a full glass on every step after the first.
    if (won_) return;
    won_ = true;
    World& w = world();
    const std::string scene = w.activeSceneName();
    w.store.setInt(solvedKey(w, scene), 1);
    w.store.setInt(MyConstan::keyMinigameStarPrefix + scene, Star);

    if (gm && gm->LevComp) {
        GameObject* comp = gm->LevComp.get();
        comp->setActive(true);
        const int shown = Star >= 3 ? 3 : (Star <= 0 ? 0 : Star);
        for (int i = 0; i < comp->childCount() && i < 3; ++i) comp->child(i)->setActive(i < shown);
    }
    w.events.post(EventID::OnCompleteLevelMinimgame);

    if (GameObject* cam = w.find(minigame::NameMainCamera)) {
        if (auto* src = cam->getComponent<AudioSource>()) src->play();
        for (int i = 0; i < cam->childCount(); ++i)
            if (auto* ps = cam->child(i)->getComponent<ParticleSystem>()) ps->play();
    }
}

GR_REGISTER_COMPONENT(GlassFill);
GR_METHOD(GlassFill, nextScene);
GR_METHOD(GlassFill, Check);

}  // namespace gr
