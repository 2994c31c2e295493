#pragma once
// A dropdown list: shows options[value] in captionText; a click opens the list
// of options under it (above when there is no room below; scrolling when there
// are more than maxVisibleItems) on top of the whole canvas; choosing one sets
// the value and notifies onValueChanged (listeners get the new index); a click
// anywhere else closes the list. Code may set `value` directly (shown, no
// notification) or call setValue() (notifies when it changed).
#include <string>
#include <vector>

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public IUiLayoutHook {
    GR_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    UiValueEvent<int> onValueChanged;  // "onValueChanged", "onValueChangedMethod", "onValueChangedArgument"
    // The list's look.
    SpriteRef listSprite{"ui/dropdown_list"};
    Vec2 listSliceBorder{24, 24};
    SpriteRef selectedItemSprite{"ui/dropdown_item_selected"};
    float itemHeight = 44;
    int itemFontSize = 26;
    Color itemTextColor{0.086f, 0.137f, 0.247f, 1};
    int maxVisibleItems = 6;

    void fields(FieldVisitor& v) override;
    void onDisable() override;
    void onDestroy() override;

    void setValue(int v);
    void setValueWithoutNotify(int v);
    void addOptions(const std::vector<std::string>& more);
    void clearOptions();
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return bool(list_); }
    GameObject* listObject() const { return list_.get(); }

    void onPointerClick(const PointerEventData& e) override;
    void layoutChildren(RectTransform& self) override;

private:
    int clampValue(int v) const;
    Ref<GameObject> list_, blocker_;
};

}  // namespace gr
