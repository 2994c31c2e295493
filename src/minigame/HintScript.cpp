/*
 * Rebuilds the line from the children's current positions on every update, so moved, added or
 * removed children show at once; without a LineRenderer it does nothing.
 */
#include "minigame/HintScript.hpp"

#include "platform/Registry.hpp"
#include "platform/render/LineRenderer.hpp"

namespace gr {

void HintScript::start() {
    line_ = getComponent<LineRenderer>();
    if (line_) line_->startColor = line_->endColor = Color{1, 1, 1, 1};
}

void HintScript::update() {
    if (!line_) return;
    GameObject* g = gameObject();
    line_->setPositionCount(g->childCount());
    for (int i = 0; i < g->childCount(); ++i) line_->setPosition(i, g->child(i)->transform().position());
}

GR_REGISTER_COMPONENT(HintScript);

}  // namespace gr
