/*
 * Turns each frame's touches into press, drag, click and selection calls on widgets. process()
 * does the work once per frame: it lays out the interface, then passes each touch to down(),
 * move() or up(). These share one Pointer record per finger, kept from Began until the touch ends.
 * down() picks the press, click and drag targets by walking up from the widget hit, and the later
 * steps use those stored references. The public queries run process() first, so their answers
 * belong to the current frame.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

EventSystem& EventSystem::of(World& world) {
    if (EventSystem* s = world.system<EventSystem>()) return *s;
    return *static_cast<EventSystem*>(world.addSystem(std::make_unique<EventSystem>(world)));
}

EventSystem* EventSystem::current() {
    World* w = World::current();
    return w ? &of(*w) : nullptr;
}

// On a screen 1440 high the default is 10 * 1440 / 720 = 20 pixels; when the height is 0 the
// factor is 1.
float EventSystem::dragThreshold() const {
    float h = world_.input.screenSize().y;
    return dragThresholdAt720 * (h > 0 ? h / 720.0f : 1.0f);
}

namespace {

GameObject* obj(const RefBase& r) { return static_cast<GameObject*>(r.object()); }

// The handler may sit on an ancestor of target, because findHandler walks up the parents. A null
// target or a missing handler makes this a no-op.
template <class I, class F>
void send(World& w, GameObject* target, const char* what, F&& f) {
    if (!target) return;
    if (I* h = findHandler<I>(target)) w.guard(dynamic_cast<Component*>(h), what, [&] { f(*h); });
}

}  // namespace

PointerEventData EventSystem::data(const Pointer& p, Vec2 delta, GameObject* hovered) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pressed = obj(p.pressed);
    e.hovered = hovered;
    e.dragging = p.dragging;
    return e;
}

void EventSystem::process() {
    long long frame = world_.frame();
    if (frame == processedFrame_) return;
    // Marked before anything is dispatched, so a handler that calls a query or process() returns
    // at once instead of entering the loop over pointers_ again.
    processedFrame_ = frame;
    UiSystem* ui = world_.system<UiSystem>();
    // Layout comes first so the raycasts below test this frame's rectangles.
    if (ui) ui->layout();
    for (auto& p : pointers_) p.seen = false;
    for (const Touch& t : world_.input.touches()) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (it != pointers_.end()) {  // a stale pointer with that id
                // Ending it as cancelled gives the old owner its pointer up and end of drag but no
                // click. The record must go, or find_if would keep finding it instead of the new
                // one with the same id.
                up(*it, it->position, true);
                pointers_.erase(it);
            }
            pointers_.push_back(Pointer{});
            Pointer& p = pointers_.back();
            p.id = t.fingerId;
            p.seen = true;
            down(p, t.position);
            continue;
        }
        if (it == pointers_.end() || it->ended) continue;  // went down before the interface was there
        it->seen = true;
        if (t.phase == TouchPhase::Moved) move(*it, t.position);
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A release can carry a new position. Moving first delivers the last delta, and may
            // even start a drag that takes the press away before up() looks for a click.
            if (!(t.position == it->position)) move(*it, t.position);
            up(*it, t.position, t.phase == TouchPhase::Canceled);
            it->ended = true;
        }
    }
    // A pointer whose touch vanished (input reset) gives up its press without a click.
    for (auto& p : pointers_)
        if (!p.seen && !p.ended) {
            up(p, p.position, true);
            p.ended = true;
        }
    // Ended records stay until here, so a further non-Began entry for the same finger in this
    // frame finds one and is skipped.
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
}

void EventSystem::down(Pointer& p, Vec2 pos) {
    p.position = p.pressPosition = pos;
    UiSystem* ui = world_.system<UiSystem>();
    GameObject* hit = ui ? ui->raycast(pos).object : nullptr;
    // Selection: the selectable pressed, or none when pressing anything else.
    GameObject* selOwner = nullptr;
    Selectable* sel = hit ? findHandler<Selectable>(hit, &selOwner) : nullptr;
    // Pressing a selectable that is not interactable clears the selection, just like pressing
    // empty space.
    if (!sel || !sel->isInteractable()) selOwner = nullptr;
    if (obj(selected_) != selOwner) setSelected(selOwner);
    // The record stays in pointers_ with null targets, so its later moves and release send
    // nothing.
    if (!hit) return;

    GameObject* downOwner = nullptr;
    IPointerDownHandler* dh = findHandler<IPointerDownHandler>(hit, &downOwner);
    GameObject* clickOwner = nullptr;
    findHandler<IPointerClickHandler>(hit, &clickOwner);
    GameObject* dragOwner = nullptr;
    IDragHandler* drag = findHandler<IDragHandler>(hit, &dragOwner);
    // A widget with only a click handler still counts as pressed, which lets move() take the press
    // away from it.
    p.pressed.reset(downOwner ? downOwner : clickOwner);
    p.clickTarget.reset(clickOwner);
    p.dragTarget.reset(dragOwner);
    p.eligibleForClick = true;
    p.dragging = false;
    PointerEventData e = data(p, {}, hit);
    if (dh) world_.guard(dynamic_cast<Component*>(dh), "onPointerDown", [&] { dh->onPointerDown(e); });
    // Such a handler begins its drag with the press, so the first move reaches onDrag without a
    // distance test. e was copied earlier and needs its own dragging flag.
    if (drag && !drag->useDragThreshold()) {
        p.dragging = true;
        e.dragging = true;
        send<IBeginDragHandler>(world_, dragOwner, "onBeginDrag", [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
    }
}

void EventSystem::move(Pointer& p, Vec2 pos) {
    Vec2 delta = pos - p.position;
    p.position = pos;
    GameObject* dragOwner = obj(p.dragTarget);
    if (!dragOwner) return;
    if (!p.dragging) {
        // Measured from the press, not the last position, so slow moves add up. With a threshold
        // of 10, two moves of 6 pixels start the drag on the second (12), whose events carry a
        // delta of 6.
        if ((pos - p.pressPosition).magnitude() < dragThreshold()) return;
        p.dragging = true;
        PointerEventData e = data(p, delta, nullptr);
        send<IBeginDragHandler>(world_, dragOwner, "onBeginDrag", [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
    }
    if (GameObject* pressed = obj(p.pressed); pressed && pressed != dragOwner) {
        // The drag belongs to something else (a scroll view): the press is given up.
        PointerEventData e = data(p, delta, nullptr);
        send<IPointerUpHandler>(world_, pressed, "onPointerUp", [&](IPointerUpHandler& h) { h.onPointerUp(e); });
        // With pressed empty this branch runs once per drag, and up() sends no second pointer up.
        p.pressed.reset();
        p.eligibleForClick = false;
    }
    PointerEventData e = data(p, delta, nullptr);
    send<IDragHandler>(world_, obj(p.dragTarget), "onDrag", [&](IDragHandler& h) { h.onDrag(e); });
}

// Sends pointer up, then the click, then the end of the drag. Cancelling skips the raycast, so hit
// stays null and only the click is lost.
void EventSystem::up(Pointer& p, Vec2 pos, bool cancelled) {
    p.position = pos;
    UiSystem* ui = world_.system<UiSystem>();
    GameObject* hit = ui && !cancelled ? ui->raycast(pos).object : nullptr;
    PointerEventData e = data(p, {}, hit);
    if (GameObject* pressed = obj(p.pressed))
        send<IPointerUpHandler>(world_, pressed, "onPointerUp", [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    // The click handler is looked up again from the widget under the release and must have the
    // same owner. Pressing a button's label and releasing on its icon therefore still clicks. A
    // drag owned by the pressed object itself leaves the click eligible.
    if (GameObject* target = obj(p.clickTarget); target && p.eligibleForClick && hit) {
        GameObject* clickOwner = nullptr;
        IPointerClickHandler* ch = findHandler<IPointerClickHandler>(hit, &clickOwner);
        if (ch && clickOwner == target)
            world_.guard(dynamic_cast<Component*>(ch), "onPointerClick", [&] { ch->onPointerClick(e); });
    }
    if (p.dragging)
        if (GameObject* d = obj(p.dragTarget))
            send<IEndDragHandler>(world_, d, "onEndDrag", [&](IEndDragHandler& h) { h.onEndDrag(e); });
    p.pressed.reset();
    p.clickTarget.reset();
    p.dragTarget.reset();
    p.dragging = false;
}

bool EventSystem::isPointerOverUI() {
    process();
    UiSystem* ui = world_.system<UiSystem>();
    if (!ui) return false;
    const Input& in = world_.input;
    if (in.touchCount() == 0 && !in.pointerHeld() && !in.pointerUp()) {
        // No press: the mouse position still counts on desktop.
        return ui->raycast(in.mousePosition()).object != nullptr;
    }
    return ui->raycast(in.pointerPosition()).object != nullptr;
}

// False as well when no touch with that id exists this frame.
bool EventSystem::isPointerOverUI(int pointerId) {
    process();
    UiSystem* ui = world_.system<UiSystem>();
    if (!ui) return false;
    for (const Touch& t : world_.input.touches())
        if (t.fingerId == pointerId) return ui->raycast(t.position).object != nullptr;
    return false;
}

GameObject* EventSystem::currentSelected() {
    process();
    GameObject* g = obj(selected_);
    // An inactive object is hidden from callers but stays in selected_, so it is reported again if
    // it becomes active.
    if (g && !g->activeInHierarchy()) return nullptr;
    return g;
}

void EventSystem::setSelected(GameObject* o) {
    GameObject* old = obj(selected_);
    if (old == o) return;
    // Stored before the notifications, so code called from them already sees the new selection.
    // The old selectable is told before the new one.
    selected_.reset(o);
    if (old)
        if (auto* s = old->getComponent<Selectable>()) s->setSelectedState(false);
    if (o)
        if (auto* s = o->getComponent<Selectable>()) s->setSelectedState(true);
}

// Drops presses and selection without sending any events to the objects going away.
void EventSystem::sceneUnloading() {
    pointers_.clear();
    selected_.reset();
}

}  // namespace gr
