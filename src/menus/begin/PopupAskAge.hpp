#pragma once
// The age question of the first start, with the privacy notice. Asked once: the
// answer (the index of the chosen dropdown option) is stored and never asked again.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Dropdown;
class LocalizationManager;

class PopupAskAge : public Component {
    GR_COMPONENT(PopupAskAge)
public:
    Ref<Dropdown> dropdown;
    Ref<Button> btPlay, btPolicy, btTerms, btAccept;
    Ref<GameObject> popupPolicy;
    std::string keyFirstTimePlay = "keyFirstTimePlay";
    std::string keyAgePlayer = "keyAgePlayer";
    std::string linkPolicy = "https://www.example.com/gulpreef/privacy-policy";
    std::string linkTerms;
    // Translation keys of the dropdown's options, in option order (option 0 is "choose").
    std::vector<std::string> optionKeys;

    void fields(FieldVisitor& v) override;
    void start() override;
    void OnValueChange();
    void ClickPlay();

private:
    void localizeOptions(LocalizationManager& m);
};

}  // namespace gr
