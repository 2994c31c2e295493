#pragma once
// Holder of two base addresses, kept for the whole run. Nothing is fetched from them.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class WebAssetManager : public Component {
    GR_COMPONENT(WebAssetManager)
public:
    static Ref<WebAssetManager> instance;
    std::string staticResourceBaseUrl;
    std::string appBaseUrl;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    // The shared instance, made on a fresh object when there is none.
    static WebAssetManager& Instance(World& world);
    static std::string StaticResourceBaseUrl(World& world) { return Instance(world).staticResourceBaseUrl; }
    static void SetStaticResourceBaseUrl(World& world, const std::string& url) { Instance(world).staticResourceBaseUrl = url; }
    static std::string AppBaseUrl(World& world) { return Instance(world).appBaseUrl; }
    static void SetAppBaseUrl(World& world, const std::string& url) { Instance(world).appBaseUrl = url; }
};

}  // namespace gr
