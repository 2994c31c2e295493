/*
 * Turns the length of the drawn lines into a slider value that falls from 1 to 0. Each update adds
 * newly finished lines to a running sum and measures the line in progress afresh.
 */
#include "minigame/PenInk.hpp"

#include <algorithm>
#include <cmath>

#include "minigame/GameManager_SaveFish.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/Slider.hpp"

namespace gr {

void PenInk::fields(FieldVisitor& v) {
    v("inkLength", inkLength);
    v("gm", gm);
    v("slider", slider);
}

void PenInk::start() {
    // References set beforehand win; these lookups just fill the gaps.
    if (!slider) slider = getComponent<Slider>();
    if (!gm) gm = world().findObjectOfType<GameManager_SaveFish>();
    if (slider) slider->value = 1;
}

namespace {
float lengthOf(const std::vector<Vec2>& pts) {
    float s = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) s += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    return s;
}
float lengthOf(LineRenderer* lr) {
    float s = 0;
    for (int i = 1; i < lr->positionCount(); ++i) {
        Vec3 a = lr->getPosition(i - 1), b = lr->getPosition(i);
        s += std::hypot(b.x - a.x, b.y - a.y);
    }
    return s;
}
}  // namespace

void PenInk::update() {
    if (!gm || !slider) return;
    // Finished lines keep their length; the one being drawn is counted as it grows.
    while (lines_ < gm->listLine.size()) {
        if (GameObject* l = gm->listLine[lines_].get())
            if (auto* lr = l->getComponent<LineRenderer>()) finished_ += lengthOf(lr);
        // Advances even when the line is gone or has no renderer, so an entry is looked at once.
        ++lines_;
    }
    // A current line that is already last in the list was added to finished_ above and must not
    // count twice.
    const bool drawing = gm->allowDrawing && gm->currentLine &&
                         (gm->listLine.empty() || gm->listLine.back().get() != gm->currentLine.get());
    used_ = finished_ + (drawing ? lengthOf(gm->listPoint) : 0.0f);
    // With 12 units of ink, 9 used reads 0.25 and 15 used is clamped to 0. An inkLength of 0 or
    // less also reads 0, which avoids the division.
    slider->value = inkLength > 0 ? std::max(0.0f, 1.0f - used_ / inkLength) : 0.0f;
}

GR_REGISTER_COMPONENT(PenInk);

}  // namespace gr
