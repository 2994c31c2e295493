#pragma once
// The share caption in the current language, and the share handlers the
// screens' buttons bind to by name.
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Routine.hpp"

namespace gr {

class LocalizationManager;

class MySocial : public Component {
    GR_COMPONENT(MySocial)
public:
    LocalizationManager* languageManager = nullptr;
    std::string captionShareText;
    SpriteRef shareTexture;  // kept for scene data; not read

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;

    void SetLanguage(int index);
    void OnChangeLanguage(LocalizationManager& manager);

    // Shares the store link with the caption through the share layer.
    void ShareText();
    // The same with a picture of the screen, taken once the frame is drawn.
    void ShareScreehshot();
    void ShareFB() { ShareScreehshot(); }
    void postTwitter() { ShareScreehshot(); }
    // The other share targets have no service behind them in this game.
    void ShareImage() {}
    void TwitterShare() {}
    void ShareMail() {}
    void InstaShare() {}
    void GoogleShare() {}
    void postFace() {}

private:
    Routine shareAfterFrame();
    int subscription_ = 0;
};

}  // namespace gr
