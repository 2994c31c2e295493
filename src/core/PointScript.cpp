/*
 * Shows one digit of the player's score on this object's sprite. A repeating call polls the score
 * from the player's HealthScript, splits it into digits and draws the one that k picks, so objects
 * with different k together make up the counter. When the player is gone or inactive, a call only
 * looks for a new one. The repeat is cancelled on destroy.
 */
#include "core/PointScript.hpp"

#include "core/Digits.hpp"
#include "core/HealthScript.hpp"
#include "core/SpriteOf.hpp"
#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void PointScript::fields(FieldVisitor& v) {
    v("scores", scores);
    v("hang", hang);
    v("k", k);
    v("textStyle", textStyle);
    v("sprites", sprites);
    v("healthScriptPlayer", healthScriptPlayer);
    v("tramnhin", tramnhin);
    v("chucnghin", chucnghin);
    v("nghin", nghin);
    v("tram", tram);
    v("chuc", chuc);
    v("donvi", donvi);
    v("srTramNghin", srTramNghin);
    v("srChucNghin", srChucNghin);
    v("srNghin", srNghin);
    v("srTram", srTram);
    v("srChuc", srChuc);
    v("srDonVi", srDonVi);
}

void PointScript::start() {
    if (GameObject* p = world().findWithTag(MyConstan::TagPlayer)) healthScriptPlayer = p->getComponent<HealthScript>();
    SpriteRenderer* own = getComponent<SpriteRenderer>();
    srTramNghin = srChucNghin = srNghin = srTram = srChuc = srDonVi = own;
    invokeRepeating("UpdateScore", 0.5f, 0.1f, [this] { UpdateScore(); });
}

void PointScript::UpdateScore() {
    if (!healthScriptPlayer || !healthScriptPlayer->gameObject()->activeInHierarchy()) {
        if (GameObject* p = world().findWithTag(MyConstan::TagPlayer))
            healthScriptPlayer = p->getComponent<HealthScript>();
        // A player found here is read from the next call on, so the old digit stays on screen
        // until then.
        return;
    }
    scores = healthScriptPlayer->scores;
    // A negative score (spiny-fish penalties) shows as zeros.
    int s = scores < 0 ? 0 : scores;
    tramnhin = scoreDigit(s, 0);
    chucnghin = scoreDigit(s, 1);
    nghin = scoreDigit(s, 2);
    tram = scoreDigit(s, 3);
    chuc = scoreDigit(s, 4);
    donvi = scoreDigit(s, 5);
    hang = scoreDigit(s, k);
    // The digit itself is the index, so sprites has to run from the picture of 0 upward; an index
    // outside the list leaves the old picture.
    if (hang >= 0 && hang < int(sprites.size())) showSprite(gameObject(), sprites[hang]);
}

GR_REGISTER_COMPONENT(PointScript);

}  // namespace gr
