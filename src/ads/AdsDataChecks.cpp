// --check-data rules for the ads of the ocean levels: the ad controller is in
// the scene, and the continue offer on "Canvas/Menu" is wired to the level controller.
#include <string>

#include "ads/FieldAccess.hpp"
#include "ads/MenuShowPopupVideoAd.hpp"
#include "ads/ShowAdsManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {

// Resolves a path in two steps: the text before the first slash must equal a root's name, and the
// rest goes to that root's transform lookup. "Canvas/Menu" gives root "Canvas" and remainder
// "Menu". When roots share a name, a failed lookup under one moves on to the next.
GameObject* objectAt(World& w, const std::string& path) {
    auto slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (GameObject* r : w.roots()) {
        if (r->name != root) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void checkLevelAds(World& w, const std::string& scene, const std::string& file, Diagnostics& d) {
    // "Level12" passes; "Level" has no digits and "Level1b" has a letter at index 6, so both
    // return unchecked.
    if (scene.rfind("Level", 0) != 0 || scene.size() == 5 || scene.find_first_not_of("0123456789", 5) != std::string::npos)
        return;
    GameObject* ads = objectAt(w, "ShowAdsManager");
    if (!ads || !ads->getComponent<ShowAdsManager>())
        d.error(file, "ShowAdsManager", "ShowAdsManager", "the ad controller is missing");
    GameObject* menuObject = objectAt(w, "Canvas/Menu");
    auto* menu = menuObject ? menuObject->getComponent<MenuShowPopupVideoAd>() : nullptr;
    if (!menu) {
        d.error(file, "Canvas/Menu", "MenuShowPopupVideoAd", "the continue offer is missing");
        return;
    }
    if (!menu->popupShowVideoAd || !menu->btClose || !menu->btShowVideoAd)
        d.error(file, "Canvas/Menu", "MenuShowPopupVideoAd", "popupShowVideoAd, btClose and btShowVideoAd must be set");
    GameObject* scripts = objectAt(w, "Scripts");
    Component* gm = scripts ? scripts->getComponent("GameManager") : nullptr;
    // Both fields must name the same object, because the offer hides its own popup reference. A
    // scene without a GameManager skips this comparison.
    if (gm && FieldAccess::getObject(gm, "popupShowAdGetLife") != menu->popupShowVideoAd.get())
        d.error(file, "Scripts", "GameManager.popupShowAdGetLife", "must be the continue offer's popupShowVideoAd");
}

// The initialiser runs for its side effect of registering the check; nothing reads the constant.
[[maybe_unused]] const bool registered = [] {
    DataChecks::add(checkLevelAds);
    return true;
}();

}  // namespace

}  // namespace gr
