#pragma once
// The language picker: one entry per language, with its flag and native name,
// built from the template `item` into the grid when the picker starts.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class GridLayoutGroup;
class RectTransform;
class ScrollRect;

class DynamicScrollView : public Component {
    GR_COMPONENT(DynamicScrollView)
public:
    std::vector<std::string> arrayNameLanguage;  // by `Language` value
    std::vector<SpriteRef> iconFlags;            // by `Language` value
    int noOfItems = 0;
    Ref<GameObject> item;
    Ref<GridLayoutGroup> gridLayout;
    Ref<RectTransform> scrollContent;
    Ref<ScrollRect> scrollRect;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void start() override;
    void InitItem();

    // The flag of a `Language` value; an empty sprite outside the list.
    SpriteRef flagOf(int index) const;
    // The picker of the scene (on "ScrollVewLanguage", also while hidden).
    static DynamicScrollView* find(World& world);

private:
    bool built_ = false;
};

}  // namespace gr
