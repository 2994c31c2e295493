#pragma once
// The settings object of the whole run: world scale, first-run defaults and the
// daily-gift check. One instance lives across scenes; later copies remove themselves.
#include <optional>

#include "platform/Device.hpp"

#include "platform/GameObject.hpp"

namespace gr {

class PopupOpener;
class Store;

class SettingGame : public Component {
    GR_COMPONENT(SettingGame)
public:
    float scaleWold = 0.7f;
    bool isShowSplash = false;
    Ref<PopupOpener> popupGift;

    static Ref<SettingGame> instance;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;

    // First-run defaults, then opens the daily gift when more days have passed than last counted.
    void SetFirst();
    void OpenPopupGift();

    // The stored "Language" index a device language gets on the first start.
    static int defaultLanguageIndex(SystemLanguage device);
    // Writes "Language" from the device language when the key is missing; true when it wrote.
    static bool storeDefaultLanguage(Store& store);

    // What fish and items do when created: multiply their local scale by the world
    // scale of the settings object tagged "SettingGame". Returns the scale used
    // (none when there is no such object).
    static std::optional<float> applyWorldScale(Component& c);
};

}  // namespace gr
