/*
 * Sets up one level button from the progress stored under KeyLevel and, on a click, loads the
 * scene "Level" plus its number if that progress allows it. The look is worked out once in start,
 * while each click reads the store again.
 */
#include "menus/map/MapLoading1.hpp"

#include <algorithm>

#include "core/MyConstan.hpp"
#include "menus/map/MenuMapLevel.hpp"
#include "platform/Registry.hpp"
#include "platform/Methods.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void MapLoading1::fields(FieldVisitor& v) {
    v("level", level);
    v("btUnCheck", btUnCheck);
    v("loadingLevel", loadingLevel);
    v("textLevel", textLevel);
    v("button", button);
    v("currentMark", currentMark);
}

void MapLoading1::start() {
    Store& s = world().store;
    // Raised before it is read, so that with a stored 0 the button of level 1 still opens.
    if (s.getInt(MyConstan::KeyLevel) == 0) s.setInt(MyConstan::KeyLevel, 1);
    const int reached = s.getInt(MyConstan::KeyLevel);
    if (btUnCheck) btUnCheck->setActive(reached < level);
    // With 45 stored, min gives 40, so the button of level 40 still carries the mark.
    if (currentMark) currentMark->setActive(level == std::min(reached, 40));
    if (textLevel) textLevel->setText(std::to_string(level));
    if (button) button->addListener([this] { ClickButton(); });
}

void MapLoading1::ClickButton() {
    if (world().store.getInt(MyConstan::KeyLevel) >= level) world().loadScene("Level" + std::to_string(level));
}

void MapLoading1::ShowPopupUnlock() {
    // The menu is found by its object name; if that name changes in the scene, no popup opens.
    if (GameObject* m = world().find("MenuMapLevel"))
        if (auto* menu = m->getComponent<MenuMapLevel>()) menu->ShowPopupUnlock();
}

void MapLoading1::clickBack() { world().loadScene("Begin"); }

GR_REGISTER_COMPONENT(MapLoading1);
GR_METHOD(MapLoading1, ClickButton);
GR_METHOD(MapLoading1, ShowPopupUnlock);
GR_METHOD(MapLoading1, clickBack);

}  // namespace gr
