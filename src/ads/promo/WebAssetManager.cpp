/*
 * Shares one component through a static reference that awake and onDestroy pass to the
 * single-instance helpers; Instance makes the component on first need.
 */
#include "ads/promo/WebAssetManager.hpp"

#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<WebAssetManager> WebAssetManager::instance;

void WebAssetManager::fields(FieldVisitor& v) {
    v("staticResourceBaseUrl", staticResourceBaseUrl);
    v("appBaseUrl", appBaseUrl);
}

void WebAssetManager::awake() {
    keepFirstInstance(instance, *this);
}

void WebAssetManager::onDestroy() {
    releaseInstance(instance, *this);
}

WebAssetManager& WebAssetManager::Instance(World& world) {
    if (WebAssetManager* w = instance.get()) return *w;
    GameObject* o = world.createObject("WebAssetManager");
    // Returned directly rather than read back from `instance`, so this does not rely on awake
    // having run.
    return *o->addComponent<WebAssetManager>();
}

GR_REGISTER_COMPONENT(WebAssetManager);

}  // namespace gr
