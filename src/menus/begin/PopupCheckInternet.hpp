#pragma once
// The "no video, check your connection" popup: its text follows the language.
#include "platform/GameObject.hpp"

namespace gr {

class Text;
class LocalizationManager;

class PopupCheckInternet : public Component {
    GR_COMPONENT(PopupCheckInternet)
public:
    Ref<Text> text;
    LocalizationManager* languageManager = nullptr;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;
    void OnChangeLanguage(LocalizationManager& m);
};

}  // namespace gr
