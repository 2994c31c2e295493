#include "ads/promo/WebAssetManager.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<WebAssetManager> WebAssetManager::instance;

void WebAssetManager::fields(FieldVisitor& v) {
    v("staticResourceBaseUrl", staticResourceBaseUrl);
    v("appBaseUrl", appBaseUrl);
}

void WebAssetManager::awake() {
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void WebAssetManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

WebAssetManager& WebAssetManager::Instance(World& world) {
    if (WebAssetManager* w = instance.get()) return *w;
    GameObject* o = world.createObject("WebAssetManager");
    return *o->addComponent<WebAssetManager>();
}

GR_REGISTER_COMPONENT(WebAssetManager);

}  // namespace gr
