/*
 * Makes a points label rise and destroys it after 3 s. An object tagged scoreFish also acts as a
 * digit: in start it copies the score from its parent's ScoreFishScript, draws the digit that k
 * picks and switches itself off if that would be a leading zero. The score is read just once, so
 * the parent must hold it before the digit starts.
 */
#include "core/ScoreFishScript.hpp"

#include "core/Digits.hpp"
#include "core/SpriteOf.hpp"
#include "platform/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void ScoreFishScript::fields(FieldVisitor& v) {
    v("scores", scores);
    v("hang", hang);
    v("k", k);
    v("sprites", sprites);
}

void ScoreFishScript::start() {
    world().destroy(gameObject(), 3.0f);
    if (!gameObject()->compareTag("scoreFish")) return;
    GameObject* parent = gameObject()->parent();
    auto* root = parent ? parent->getComponent<ScoreFishScript>() : nullptr;
    if (root) scores = root->scores;
    hang = scoreDigit(scores < 0 ? 0 : scores, k);
    if (hang >= 0 && hang < int(sprites.size())) showSprite(gameObject(), sprites[hang]);
    bool shown = true;
    // For a score of 250, k 0 to 2 are hidden and k 3 is shown.
    switch (k) {
    case 0: shown = scores > 99999; break;
    case 1: shown = scores > 9999; break;
    case 2: shown = scores >= 1000; break;
    case 3: shown = scores >= 100; break;
    default: break;
    }
    if (!shown) gameObject()->setActive(false);
}

// Scaling by the frame time gives one unit per second at any frame rate.
void ScoreFishScript::update() { transform().translate({0, world().time.deltaTime(), 0}); }

GR_REGISTER_COMPONENT(ScoreFishScript);

}  // namespace gr
