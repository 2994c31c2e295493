#pragma once
// One entry of the language picker: a tap stores and applies its language,
// puts its flag on the screen's language button and closes the picker.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class DynamicScrollView;
class Image;
class Text;

class ScrollItem : public Component {
    GR_COMPONENT(ScrollItem)
public:
    Ref<Text> indexText;
    Ref<Button> buttonSetLanguage;
    int index = 0;
    Ref<Image> iconFlag;
    std::string language;                   // kept for scene data; not read
    Ref<DynamicScrollView> dynamicScrollView;  // kept for scene data; not read

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void CLickSetLanguage();

private:
    bool wired_ = false;
};

}  // namespace gr
