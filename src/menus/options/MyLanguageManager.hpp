#pragma once
// The game's handle on the second localization package (texts by term under
// language names). One instance lives across scenes.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class MyLanguageManager : public Component {
    GR_COMPONENT(MyLanguageManager)
public:
    static Ref<MyLanguageManager> instance;

    std::vector<std::string> listLanguage;  // the package's enabled languages
    int indexLanguage = -1;                 // of its current language in listLanguage
    std::vector<std::string> terms;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;

    std::string GetLanguage();
    void SetLanguage(const std::string& name);
    // 1 forward, 0 back, wrapping at both ends.
    void ClickSetLanguage(int isNext);
    std::string GetValue(const std::string& term);
};

}  // namespace gr
