#pragma once
// A caption in the current language: sets the Text on its object to the text of
// `key` when it starts and again on every language change. An empty translation
// keeps the caption the scene gave it.
#include <string>

#include "platform/Component.hpp"

namespace gr {

class LocalizationManager;

class LocalizedText : public Component {
    GR_COMPONENT(LocalizedText)
public:
    std::string key;

    void fields(FieldVisitor& v) override { v("key", key); }
    void start() override;
    void onDestroy() override;
    void refresh(LocalizationManager& m);

private:
    int subscription_ = 0;
};

}  // namespace gr
