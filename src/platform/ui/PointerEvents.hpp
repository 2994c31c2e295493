#pragma once
// Pointer events of the user interface and the handler interfaces a component
// implements to receive them (alongside Component):
//
//   class TouchControler : public Component, public IPointerDownHandler,
//                          public IDragHandler, public IPointerUpHandler { ... };
//
// The event system sends each event to the nearest enabled component on the
// widget under the pointer or one of its ancestors that implements the interface.
// Positions are screen pixels from the bottom left, y up (as Input).
#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace gr {

class GameObject;

struct PointerEventData {
    int pointerId = 0;         // the touch's finger id (the mouse is 0)
    Vec2 position;             // now
    Vec2 delta;                // since the last event of this pointer
    Vec2 pressPosition;        // where it went down
    GameObject* pressed = nullptr;   // the object that took the press (may be null)
    GameObject* hovered = nullptr;   // the topmost raycast target under the pointer now
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the object that took the press, wherever the pointer is now.
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Down and up on the same object, with no drag handed to another object between.
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEventData& e) = 0;
    // False: drag events start with the first move, not after the drag threshold.
    virtual bool useDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& e) = 0;
};

}  // namespace gr
