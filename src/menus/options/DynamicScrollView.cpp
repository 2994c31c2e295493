/*
 * Fills a grid with copies of a template, one for each language name, and sizes the scroll content
 * to fit them. Both onEnable and start lead to InitItem, and built_ keeps the later one from
 * repeating the work. Other code can reach the picker through find.
 */
#include "menus/options/DynamicScrollView.hpp"

#include <algorithm>

#include "menus/options/OptionsNames.hpp"
#include "menus/options/ScrollItem.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void DynamicScrollView::fields(FieldVisitor& v) {
    v("arrayNameLanguage", arrayNameLanguage);
    v("iconFlags", iconFlags);
    v("noOfItems", noOfItems);
    v("item", item);
    v("gridLayout", gridLayout);
    v("scrollContent", scrollContent);
    v("scrollRect", scrollRect);
}

// Built the first time the picker shows: a picker hidden by its screen before its
// first frame must still have its entries when it is opened.
void DynamicScrollView::onEnable() {
    if (!built_) InitItem();
}

void DynamicScrollView::start() {
    if (!built_) InitItem();
}

void DynamicScrollView::InitItem() {
    // This exit leaves built_ false, so a later onEnable or start tries again.
    if (!gridLayout) {
        Log::error(logLine("DynamicScrollView on ", gameObject()->path(), ": no gridLayout"));
        return;
    }
    GameObject* grid = gridLayout->gameObject();
    // The child list is held in a local vector because destroying a child changes the grid's own
    // list. Clearing first lets a direct call to InitItem rebuild without duplicates.
    std::vector<Transform*> old = grid->transform().children();
    for (Transform* child : old) world().destroyImmediate(&child->gameObject());

    built_ = true;
    noOfItems = static_cast<int>(arrayNameLanguage.size());
    int built = 0;
    for (int i = 0; i < noOfItems && item; ++i) {
        GameObject* entry = world().instantiate(item.get(), grid);
        // Hidden while its name, index and flag are filled in, then shown complete.
        entry->setActive(false);
        entry->transform().setLocalScale({1, 1, 1});
        if (auto* si = entry->getComponent<ScrollItem>()) {
            if (si->indexText) si->indexText->setText(arrayNameLanguage[i]);
            si->index = i;
            if (si->iconFlag) si->iconFlag->setSprite(flagOf(i));
        }
        entry->setActive(true);
        ++built;
    }

    if (scrollContent) {
        float n = static_cast<float>(built);
        // Counts one row for each entry: 3 cells of height 60 with spacing 10 give 180 + 20 + 40 =
        // 240. The max keeps an empty list from subtracting a gap.
        float h = gridLayout->cellSize.y * n + gridLayout->spacing.y * std::max(0.0f, n - 1) + 40;
        scrollContent->sizeDelta = {400, h};
    }
}

SpriteRef DynamicScrollView::flagOf(int index) const {
    // iconFlags can be shorter than the name list, so its own size is the limit here.
    if (index < 0 || index >= static_cast<int>(iconFlags.size())) return {};
    return iconFlags[index];
}

DynamicScrollView* DynamicScrollView::find(World& world) {
    // Matched by object name, so renaming the picker in the scene makes this return null.
    for (DynamicScrollView* p : world.findObjectsOfType<DynamicScrollView>(true))
        if (p->gameObject()->name == OptionsNames::LanguagePicker) return p;
    return nullptr;
}

GR_REGISTER_COMPONENT(DynamicScrollView);
GR_METHOD(DynamicScrollView, InitItem);

}  // namespace gr
