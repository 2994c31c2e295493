/*
 * Seeds the stored background keys once and leaves saved values alone, while a single shared
 * instance is kept by awake.
 */
#include "menus/BackgroundManager.hpp"

#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"
#include "platform/ui/PopupOpener.hpp"

namespace gr {

Ref<BackgroundManager> BackgroundManager::instance;

void BackgroundManager::fields(FieldVisitor& v) {
    v("indexBgNow", indexBgNow);
    v("shopPopup", shopPopup);
}

void BackgroundManager::awake() {
    keepFirstInstance(instance, *this);
}

void BackgroundManager::start() {
    indexBgNow = 0;
    Store& s = world().store;
    // Index 0 is seeded with 1 and indexes 1 to 8 with 0; the hasKey test protects progress saved
    // by earlier runs.
    for (int i = 0; i < 9; ++i)
        if (!s.hasKey(MyConstan::keyScene(i))) s.setInt(MyConstan::keyScene(i), i == 0 ? 1 : 0);
    if (!s.hasKey(MyConstan::keySceneIndexNow)) s.setInt(MyConstan::keySceneIndexNow, 0);
}

GR_REGISTER_COMPONENT(BackgroundManager);

}  // namespace gr
