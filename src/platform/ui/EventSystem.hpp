#pragma once
// Pointer input for the user interface: every touch (the mouse is the first)
// is sent to the topmost raycast-target widget under it.
//
//   down   -> IPointerDownHandler of the widget or its nearest ancestor; the
//             press belongs to that object (or to the click handler's).
//             The selection becomes the selectable there (or none).
//   move   -> after dragThreshold pixels, IBeginDragHandler / IDragHandler of the
//             nearest drag handler; if that is not the pressed object, the press
//             is given up (pointer up sent, no click): a scroll view takes over
//             from a button inside it.
//   up     -> IPointerUpHandler of the pressed object; IPointerClickHandler when
//             released over the same object; IEndDragHandler if dragging.
//
// Events of a frame are processed once, by whichever comes first: a query
// below, a widget that needs them early (the joystick), or the frame's system
// update. Handlers run inside the engine's guard (an exception is logged).
#include <vector>

#include "platform/Object.hpp"
#include "platform/World.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace gr {

class EventSystem : public System {
public:
    explicit EventSystem(World& world) : world_(world) {}
    static EventSystem& of(World& world);
    static EventSystem* current();  // of the running world, made on first use

    // Pixels a pointer must move before a drag starts (scaled with the screen
    // height from 10 at 720).
    float dragThresholdAt720 = 10;
    float dragThreshold() const;

    // Whether a raycast-target widget is under the primary pointer (or a touch by id).
    bool isPointerOverUI();
    bool isPointerOverUI(int pointerId);
    // The selected widget (the last selectable pressed; pressing elsewhere clears it).
    GameObject* currentSelected();
    void setSelected(GameObject* o);

    // Dispatches this frame's pointer events, once per frame.
    void process();
    void update() override { process(); }
    void sceneUnloading() override;

    // The pointers now pressed on the interface, for tests and debugging.
    std::size_t activePointers() const { return pointers_.size(); }

private:
    struct Pointer {
        int id = 0;
        Vec2 position, pressPosition;
        RefBase pressed;      // the GameObject that took the press
        RefBase clickTarget;  // the object whose click handler may fire
        RefBase dragTarget;
        bool dragging = false;
        bool eligibleForClick = false;
        bool seen = false;
        bool ended = false;
    };
    void down(Pointer& p, Vec2 pos);
    void move(Pointer& p, Vec2 pos);
    void up(Pointer& p, Vec2 pos, bool cancelled);
    PointerEventData data(const Pointer& p, Vec2 delta, GameObject* hovered) const;

    World& world_;
    std::vector<Pointer> pointers_;
    RefBase selected_;
    long long processedFrame_ = -1;
};

// The nearest enabled component of type I on o or one of its ancestors.
template <class I>
I* findHandler(GameObject* o, GameObject** owner = nullptr);

}  // namespace gr

#include "platform/GameObject.hpp"

namespace gr {

template <class I>
I* findHandler(GameObject* o, GameObject** owner) {
    for (GameObject* g = o; g; g = g->parent())
        for (auto& c : g->components())
            if (c->alive() && c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<I*>(c.get())) {
                    if (owner) *owner = g;
                    return h;
                }
    return nullptr;
}

}  // namespace gr
