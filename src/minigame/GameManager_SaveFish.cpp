/*
 * Turns pointer input into physical lines and starts the level's action. In update a press on free
 * space opens a line, held frames add points with one box collider per segment, and the release
 * hands over to finishLine, which gives the line a body or throws it away. The first line kept
 * also calls startWater, which frees the glass and obstacles that start had pinned and posts
 * OnDropWater, the event that begins MenuMinigame's countdown. The allowDrawing flag links the
 * frames: while it is false, a held pointer is still waiting for a free spot to begin.
 */
#include "minigame/GameManager_SaveFish.hpp"

#include <cmath>

#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "minigame/MinigameNames.hpp"
#include "minigame/TrignometricRotation.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/liquid/LiquidEmitter.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Slider.hpp"

namespace gr {

using namespace minigame;

void GameManager_SaveFish::fields(FieldVisitor& v) {
    v("lineColor", lineColor);
    v("lineColor_NotAble", lineColor_NotAble);
    v("lineMaterial", lineMaterial);
    v("Pencil", Pencil);
    v("PenCapacity", PenCapacity);
    v("detaY", detaY);
    v("LevComp", LevComp);
    v("Hint", Hint);
    v("Obs", Obs);
    v("waterTap", waterTap);
    v("listLine", listLine);
    v("Glass", Glass);
    v("waterEmitter", waterEmitter);
    v("effectQuadWater", effectQuadWater);
    v("listPoint", listPoint);
    v("listPoint_NotAble", listPoint_NotAble);
    v("currentLine", currentLine);
    v("currentLine_NotAble", currentLine_NotAble);
    v("currentLineRenderer", currentLineRenderer);
    v("currentLineRenderer_NotAble", currentLineRenderer_NotAble);
    v("LastMosPos", LastMosPos);
    v("allowDrawing", allowDrawing);
    v("clickCont", clickCont);
    v("soundAble", soundAble);
}

namespace {

// Adds a body when the object has none, so the result is null only for a null object or a failed
// add; scene objects need not carry one beforehand.
Rigidbody2D* bodyOf(GameObject* g) {
    if (!g) return nullptr;
    if (auto* rb = g->getComponent<Rigidbody2D>()) return rb;
    return g->addComponent<Rigidbody2D>();
}

void makeBody(GameObject* g, RigidbodyType2D type) {
    if (Rigidbody2D* rb = bodyOf(g)) rb->setBodyType(type);
}

// Finds the boxes made by addSegmentCollider through the name of their child objects, so both must
// keep using NameCollider. A null line gives an empty list.
std::vector<BoxCollider2D*> segmentsOf(GameObject* line) {
    std::vector<BoxCollider2D*> out;
    if (!line) return out;
    for (int i = 0; i < line->childCount(); ++i) {
        GameObject* c = line->child(i);
        if (c->name != NameCollider) continue;
        if (auto* box = c->getComponent<BoxCollider2D>()) out.push_back(box);
    }
    return out;
}

}  // namespace

void GameManager_SaveFish::start() {
    World& w = world();
    if (Pencil) {
        penSound_ = Pencil->getComponent<AudioSource>();
        Pencil->setActive(false);
    }
    // Stays hidden until startWater shows it together with the pouring water.
    effectQuadWater = w.find(NameEffectQuad);
    if (effectQuadWater) effectQuadWater->setActive(false);

    waterTap.clear();
    for (GameObject* g : w.findAllWithTag(TagTap)) waterTap.emplace_back(g);
    Glass = w.findWithTag(TagGlass);
    // Glass and obstacles are held still while the player draws the first line; startWater makes
    // them dynamic.
    makeBody(Glass.get(), RigidbodyType2D::Static);
    Hint.clear();
    for (GameObject* g : w.findAllWithTag(TagHint)) Hint.emplace_back(g);
    Obs.clear();
    for (GameObject* g : w.findAllWithTag(TagObstacle)) {
        Obs.emplace_back(g);
        makeBody(g, RigidbodyType2D::Static);
    }

    w.renderer().materials().get(lineMaterial, gameObject()->path())->setColor("_Color", lineColor);
    // Read once here; showPencilAt relies on this copy and does not look at the store again.
    soundAble = w.store.getInt(MyConstan::Key_SoundFx) == 1;

    waterEmitter = w.findWithTag(TagWaterEmitter);
    // The emitter takes over the placement of the first tap's second child, so moving the tap in
    // the scene moves the pour with it. Other taps in the list have no influence on it.
    if (waterEmitter && !waterTap.empty() && waterTap.front()) {
        if (GameObject* nozzle = waterTap.front()->child(1)) {
            waterEmitter->transform().setPosition(nozzle->transform().position());
            waterEmitter->transform().setRotation(nozzle->transform().rotation());
            waterEmitter->transform().setLocalScale(nozzle->transform().localScale());
        }
    }
}

bool GameManager_SaveFish::uiSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelected() != nullptr;
}

// Without a main camera the screen coordinates are used as they are. The zeroed z keeps the
// distance to LastMosPos within the drawing plane.
Vec3 GameManager_SaveFish::pointerWorld() const {
    Vec2 s = world().input.pointerPosition();
    Camera* cam = Camera::main();
    Vec3 p = cam ? cam->screenToWorldPoint({s.x, s.y, 0}) : Vec3{s.x, s.y, 0};
    p.z = 0;
    return p;
}

// One branch runs per frame: press, held while waiting, held while drawing, or release. LastMosPos
// is updated at the end, so inside the branches it still holds an earlier pointer position; the
// two early returns leave it unchanged.
void GameManager_SaveFish::update() {
    Input& in = world().input;
    const bool down = in.pointerDown(), held = in.pointerHeld(), up = in.pointerUp();
    // A level without a capacity slider draws as if the pen were full.
    const float pen = PenCapacity ? PenCapacity->value : 1.0f;
    if ((pen <= 0.01f || !held) && Pencil) Pencil->setActive(false);

    const Vec3 wp = pointerWorld();
    const Vec2 p = wp.xy();
    PhysicsWorld& phys = world().physics();

    if (down) {
        if (uiSelected()) allowDrawing = false;
        else if (!phys.overlapPoint(p)) startLine();
        else allowDrawing = false;  // pressed on an obstacle, the glass or a line: wait to leave it
    } else if (held && !allowDrawing) {
        Collider2D* hit = phys.overlapPoint(p);
        if (uiSelected()) {
            allowDrawing = false;
            return;
        }
        // The pointer has left whatever it was pressed on, so the line begins here. Its first
        // point is added on a later held frame, once allowDrawing is true.
        if (!hit) {
            Log::error("out box 2");
            startLine();
        }
        showPencilAt({wp.x, wp.y + detaY, 0});
    } else if (held && allowDrawing && pen > 0) {
        Vec3 d = LastMosPos - wp;
        // The left side is a squared distance, so the limit is about 0.00001 units of movement.
        // Below it the pointer counts as resting and the pencil stops wobbling.
        if (d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f) {
            setWobble(false);
        } else {
            showPencilAt({LastMosPos.x, LastMosPos.y + detaY, 0});
        }
        // The cast runs from the new point back to the end of the line, so a fast stroke cannot
        // skip across a thin obstacle between two frames. It is made only once the line has three
        // points.
        if (listPoint.size() >= 3 && phys.linecast(p, listPoint.back())) {
            // Blocked: the grey preview follows the finger, the line keeps its end.
            listPoint_NotAble.push_back(p);
            if (currentLineRenderer_NotAble) {
                currentLineRenderer_NotAble->setPositionCount(int(listPoint_NotAble.size()));
                currentLineRenderer_NotAble->setPosition(int(listPoint_NotAble.size()) - 1, {p.x, p.y, 0});
            }
            showPencilAt({wp.x, wp.y + detaY, 0});
            return;
        }
        // An exact repeat of the last point is dropped, as it would add a segment of zero length.
        if (listPoint.empty() || !(listPoint.back() == p)) {
            listPoint.push_back(p);
            if (currentLineRenderer) {
                currentLineRenderer->setPositionCount(int(listPoint.size()));
                currentLineRenderer->setPosition(int(listPoint.size()) - 1, {p.x, p.y, 0});
            }
            // The first point has no partner yet; from the second on, each new point closes one
            // segment, so n points give n - 1 boxes.
            if (listPoint.size() >= 2) addSegmentCollider();
            // The line has moved on, so the grey preview of the blocked stretch is emptied and the
            // next one starts afresh.
            if (currentLineRenderer_NotAble && currentLineRenderer_NotAble->positionCount() > 0) {
                currentLineRenderer_NotAble->setPositionCount(0);
                listPoint_NotAble.clear();
            }
        }
    } else if (up && allowDrawing) {
        finishLine();
    }
    LastMosPos = wp;
}

void GameManager_SaveFish::startLine() {
    listPoint.clear();
    allowDrawing = true;
    CreateLine(0, 0);
}

// Builds two empty renderers, the real line and the grey preview drawn above it by its higher
// sorting order; update fills them point by point. Both float parameters are ignored.
void GameManager_SaveFish::CreateLine(float, float) {
    World& w = world();
    GameObject* line = w.createObject(NameLine);
    auto* lr = line->addComponent<LineRenderer>();
    // Points are kept relative to the line's object, so the drawing moves along once finishLine
    // gives that object a body.
    lr->useWorldSpace = false;
    lr->startWidth = lr->endWidth = lineWidth;
    lr->startColor = lr->endColor = lineColor;
    lr->material = lineMaterial;
    lr->sortingOrder = 5;
    lr->setPositionCount(0);
    currentLine = line;
    currentLineRenderer = lr;

    GameObject* preview = w.createObject(NameLineNotAble);
    auto* pr = preview->addComponent<LineRenderer>();
    pr->useWorldSpace = false;
    pr->startWidth = pr->endWidth = lineWidth;
    pr->startColor = pr->endColor = lineColor_NotAble;
    pr->material = MaterialRef{MaterialNotAble};
    pr->sortingOrder = 6;
    pr->setPositionCount(0);
    currentLine_NotAble = preview;
    currentLineRenderer_NotAble = pr;
    listPoint_NotAble.clear();
}

// Needs at least two points in listPoint. From (0, 0) to (3, 4) the box is 5 long and 0.1 high,
// centred at (1.5, 2) and turned by about 53.13 degrees.
void GameManager_SaveFish::addSegmentCollider() {
    if (!currentLine) return;
    const Vec2 a = listPoint[listPoint.size() - 2], b = listPoint.back();
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    GameObject* seg = world().createObject(NameCollider, currentLine.get());
    seg->transform().setPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0});
    // Its right axis along the segment; a segment too short for a direction keeps none.
    if (len > 1e-5f) seg->transform().setRotation(Quat::euler({0, 0, std::atan2(dy, dx) * 57.29578f}));
    auto* box = seg->addComponent<BoxCollider2D>();
    box->size = {len, colliderHeight};
    // Kept off while the line is being drawn; finishLine enables all its boxes at once.
    box->setEnabled(false);
}

// Closes the current line on release. The segment list is taken once at the top and its emptiness
// decides each later step, so a line that was destroyed is not touched again.
void GameManager_SaveFish::finishLine() {
    GameObject* line = currentLine.get();
    std::vector<BoxCollider2D*> segs = segmentsOf(line);
    // A tap or a press that left fewer than two points has no segment; its object is removed and
    // it does not start the water.
    if (line && segs.empty()) {
        world().destroy(line);
    } else if (line) {
        for (BoxCollider2D* s : segs) s->setEnabled(true);
        listLine.emplace_back(line);
        // The boxes are enabled before the body is added, and the mass is read only after auto
        // mass is switched on, then multiplied by 500.
        auto* rb = line->addComponent<Rigidbody2D>();
        rb->useAutoMass = true;
        rb->setMass(rb->mass() * massFactor);
    }
    if (clickCont == 0 && line && !segs.empty()) startWater();
    if (Pencil) Pencil->setActive(false);
    // Each box keeps its length while its height drops from 0.1 to 0.05, the same as the drawn
    // line width.
    for (BoxCollider2D* s : segs) s->size = {s->size.x, finishedColliderHeight};
    if (line && !segs.empty())
        if (auto* rb = line->getComponent<Rigidbody2D>()) rb->continuous = true;
    if (currentLineRenderer_NotAble) currentLineRenderer_NotAble->setPositionCount(0);
}

// Runs for the first kept line only, since clickCont is raised at the end. Without an emitter the
// bodies still wake, but OnDropWater is not posted and so no countdown begins.
void GameManager_SaveFish::startWater() {
    makeBody(Glass.get(), RigidbodyType2D::Dynamic);
    for (auto& o : Obs) makeBody(o.get(), RigidbodyType2D::Dynamic);
    if (waterEmitter) {
        if (effectQuadWater) effectQuadWater->setActive(true);
        // A missing LiquidEmitter is only logged; the tap sound and the event still follow.
        if (auto* e = waterEmitter->getComponent<LiquidEmitter>()) e->StartEmit();
        else Log::error("the water emitter " + waterEmitter->path() + " has no LiquidEmitter");
        if (!waterTap.empty() && waterTap.front())
            if (auto* src = waterTap.front()->getComponent<AudioSource>()) src->play();
        world().events.post(EventID::OnDropWater);
    }
    ++clickCont;
}

// Also switches the wobble on, so a caller that wants a resting pencil must call setWobble(false)
// instead of this.
void GameManager_SaveFish::showPencilAt(Vec3 p) {
    if (!Pencil) return;
    Pencil->transform().setPosition(p);
    Pencil->setActive(true);
    if (penSound_ && soundAble) penSound_->setEnabled(true);
    setWobble(true);
}

void GameManager_SaveFish::setWobble(bool on) {
    if (!Pencil) return;
    if (auto* t = Pencil->getComponent<TrignometricRotation>()) t->setEnabled(on);
}

// Freezes the finished lines only: one still being drawn is not in listLine yet, and the glass and
// obstacles keep moving. Lines destroyed meanwhile are skipped.
void GameManager_SaveFish::StopAllPhysics() {
    for (auto& l : listLine) {
        if (!l) continue;
        if (auto* rb = l->getComponent<Rigidbody2D>()) {
            rb->setBodyType(RigidbodyType2D::Kinematic);
            rb->setSimulated(false);
        }
    }
}

GR_REGISTER_COMPONENT(GameManager_SaveFish);
GR_METHOD(GameManager_SaveFish, StopAllPhysics);

}  // namespace gr
