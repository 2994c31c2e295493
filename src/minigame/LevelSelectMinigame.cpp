/*
 * Binds the level buttons once and draws their locks, numbers and stars from the store. A button's
 * name is at once its unlock key, the tail of its star key and the scene it loads, so binding has
 * to wait until the names are final.
 */
#include "minigame/LevelSelectMinigame.hpp"

#include <string>

#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

// Level 1 has no earlier level whose win could unlock it; GlassFill stores the key of the
// following level.
void LevelSelectMinigame::start() { world().store.setInt("1", 1); }

bool LevelSelectMinigame::unlocked(World& w, const std::string& level) { return w.store.getInt(level) == 1; }

// After the first frame, once LevelCounter has named the buttons.
void LevelSelectMinigame::lateUpdate() {
    if (bound_) return;
    bound_ = true;
    GameObject* grid = gameObject();
    for (int i = 0; i < grid->childCount(); ++i) {
        GameObject* b = grid->child(i);
        if (auto* button = b->getComponent<Button>()) {
            // The listener holds its own copy, so a later rename does not change which level this
            // button plays.
            std::string name = b->name;
            button->addListener([this, name] { Play(name); });
        }
    }
    Refresh();
}

void LevelSelectMinigame::Refresh() {
    World& w = world();
    GameObject* grid = gameObject();
    for (int i = 0; i < grid->childCount(); ++i) {
        GameObject* b = grid->child(i);
        const bool open = unlocked(w, b->name);
        const int stars = w.store.getInt(MyConstan::keyMinigameStarPrefix + b->name);
        if (auto* button = b->getComponent<Button>()) button->interactable = open;
        for (int c = 0; c < b->childCount(); ++c) {
            GameObject* part = b->child(c);
            if (part->name == "Lock") part->setActive(!open);
            else if (part->name == "Number") {
                part->setActive(open);
                if (auto* t = part->getComponent<Text>()) t->setText(b->name);
            } else if (part->name.rfind("Star", 0) == 0) {
                // Skips the four letters of "Star" and reads the number. With 2 stars stored,
                // Star1 and Star2 show and Star3 stays hidden; a part without a number reads as 0
                // and is hidden too.
                const int n = std::atoi(part->name.c_str() + 4);  // Star1..Star3
                part->setActive(open && n >= 1 && n <= stars);
            }
        }
    }
}

void LevelSelectMinigame::Play(const std::string& level) {
    World& w = world();
    // Checked again here, so a locked level or a missing scene leaves the stored level number
    // untouched.
    if (!unlocked(w, level) || !w.sceneExists(level)) return;
    w.store.setInt(MyConstan::keyLevelMinigame, std::atoi(level.c_str()));
    w.loadScene(level);
}

GR_REGISTER_COMPONENT(LevelSelectMinigame);
GR_METHOD(LevelSelectMinigame, Refresh);

}  // namespace gr
