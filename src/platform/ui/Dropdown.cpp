/*
 * Shows the chosen option as a caption and, on a click, builds the list of options afresh from
 * ordinary UI objects under the canvas. show creates a blocker and then the list, in which each
 * option is a button that passes its index to setValue. hide destroys both, and disabling or
 * destroying the dropdown goes through it as well.
 */
#include "platform/ui/Dropdown.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Dropdown);

void Dropdown::fields(FieldVisitor& v) {
    declareSelectableFields(v);
    v("options", options);
    v("value", value);
    v("captionText", captionText);
    onValueChanged.declare(v, "onValueChanged", "onValueChangedMethod", "onValueChangedArgument");
    v("listSprite", listSprite);
    v("listSliceBorder", listSliceBorder);
    v("selectedItemSprite", selectedItemSprite);
    v("itemHeight", itemHeight);
    v("itemFontSize", itemFontSize);
    v("itemTextColor", itemTextColor);
    v("maxVisibleItems", maxVisibleItems);
}

// With 3 options, 7 becomes 2. The empty case is split off because std::clamp needs an upper bound
// no lower than the lower one.
int Dropdown::clampValue(int v) const { return options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1); }

void Dropdown::setValueWithoutNotify(int v) {
    value = clampValue(v);
    refreshShownValue();
}

// Choosing the current option again fires no event. Value and caption are updated first, so
// listeners already see the new state.
void Dropdown::setValue(int v) {
    int nv = clampValue(v);
    if (nv == value) return;
    value = nv;
    refreshShownValue();
    onValueChanged.invoke(value, gameObject() ? "dropdown " + gameObject()->path() : std::string());
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    Text* t = captionText.get();
    if (!t) return;
    int v = clampValue(value);
    // Without options v is 0, which fails the test, and the caption is emptied.
    std::string want = v < int(options.size()) ? options[std::size_t(v)] : std::string();
    if (t->text != want) t->text = want;
}

// Refreshing during layout also picks up changes to options or value that went through no setter.
void Dropdown::layoutChildren(RectTransform&) { refreshShownValue(); }

void Dropdown::onPointerClick(const PointerEventData&) {
    if (!isInteractable()) return;
    if (isExpanded()) hide();
    else show();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

void Dropdown::onDestroy() { hide(); }

// Does nothing when no list is open, so it can be called at any time.
void Dropdown::hide() {
    if (GameObject* l = list_.get()) world().destroy(l);
    if (GameObject* b = blocker_.get()) world().destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::show() {
    hide();
    RectTransform* self = getComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    if (!canvas || options.empty()) return;
    // Brings the layout up to date, since the list is placed from the rectangle read below.
    if (UiSystem* ui = world().system<UiSystem>()) ui->layout();
    World& w = world();
    GameObject* root = canvas->gameObject();
    Vec2 cs = canvas->size();
    UiRect me = self->canvasRect();

    // Behind the list and over everything else: a click there closes the list.
    GameObject* blocker = w.createObject("Blocker", root);
    blocker->addComponent<RectTransform>()->stretchToParent();
    blocker->addComponent<Image>()->color = {0, 0, 0, 0};
    auto* bb = blocker->addComponent<Button>();
    bb->transition = Transition::None;
    // The listeners hold a Ref instead of this and test it, as the dropdown may be gone by the
    // time they run.
    Ref<Dropdown> owner(this);
    bb->addListener([owner] {
        if (owner) owner->hide();
    });
    blocker_ = blocker;

    int n = int(options.size());
    // options is not empty here, so n is at least 1 and the clamp bounds are in order.
    int shown = std::clamp(maxVisibleItems, 1, n);
    float pad = 8;
    float h = float(shown) * itemHeight + 2 * pad;
    // Opens upwards only if the list does not fit below and there is at least as much room above.
    // With five visible rows of 40, h is 216; a dropdown 40 high at y 100 on a 720 canvas has 100
    // below and 580 above, so the list goes up.
    bool below = me.y - h >= 0 || me.y > cs.y - (me.y + me.height);
    GameObject* list = w.createObject("Dropdown List", root);
    auto* lrt = list->addComponent<RectTransform>();
    lrt->place({0, 0}, {me.x, below ? me.y : me.y + me.height}, {me.width, h}, {0, below ? 1.0f : 0.0f});
    auto* bg = list->addComponent<Image>();
    bg->sprite = listSprite;
    bg->imageType = ImageType::Sliced;
    bg->sliceBorder = listSliceBorder;
    auto* scroll = list->addComponent<ScrollRect>();
    list_ = list;

    GameObject* view = w.createObject("Viewport", list);
    auto* vrt = view->addComponent<RectTransform>();
    vrt->stretchToParent();
    vrt->setOffsetMin({pad, pad});
    vrt->setOffsetMax({-pad, -pad});
    view->addComponent<RectMask>();
    GameObject* content = w.createObject("Content", view);
    auto* crt = content->addComponent<RectTransform>();
    // Content hangs from the top edge of the viewport and takes its width; its height covers all
    // rows, not just the visible ones.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->setSizeDelta({0, float(n) * itemHeight});
    crt->setAnchoredPosition({0, 0});
    scroll->content = crt;
    scroll->viewport = vrt;

    for (int i = 0; i < n; ++i) {
        GameObject* item = w.createObject("Item " + std::to_string(i) + ": " + options[std::size_t(i)], content);
        auto* irt = item->addComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        irt->setSizeDelta({0, itemHeight});
        // Rows stack downwards from the top: with a height of 40, item 2 sits at -80.
        irt->setAnchoredPosition({0, -float(i) * itemHeight});
        auto* img = item->addComponent<Image>();
        if (i == value) img->sprite = selectedItemSprite;
        else img->color = {1, 1, 1, 0};
        img->imageType = ImageType::Sliced;
        img->sliceBorder = {12, 12};
        auto* b = item->addComponent<Button>();
        b->transition = Transition::None;
        // Closes the list before notifying, so a listener that reopens the dropdown does not have
        // its new list removed.
        b->addListener([owner, i] {
            if (!owner) return;
            owner->hide();
            owner->setValue(i);
        });
        GameObject* label = w.createObject("Text", item);
        auto* trt = label->addComponent<RectTransform>();
        trt->stretchToParent();
        trt->setOffsetMin({14, 0});
        trt->setOffsetMax({-14, 0});
        auto* t = label->addComponent<Text>();
        t->text = options[std::size_t(i)];
        t->fontSize = itemFontSize;
        t->color = itemTextColor;
        t->alignment = 3;
        t->wrap = false;
        // Lets the pointer through to the item's button behind the label.
        t->raycastTarget = false;
    }
    // Start scrolled so that the chosen option shows.
    if (n > shown) {
        // The new objects need a layout before the scroll position is set, as it depends on their
        // sizes.
        if (UiSystem* ui = world().system<UiSystem>()) ui->layout();
        // 1 is the top and 0 the bottom: option 3 of 10 gives 1 - 3/9, about 0.67. n exceeds
        // shown, which is at least 1, so the divisor is never zero.
        scroll->setVerticalNormalizedPosition(1 - float(clampValue(value)) / float(n - 1));
    }
}

}  // namespace gr
