/*
 * Settles bites, bomb hits, lost lives and growth for one fish, seen from the one touched:
 * onTriggerEnter runs on the fish whose body is entered, and the mouth that entered leads to the
 * biter's HealthScript. Contacts raise the flags dopmoi and die, which a looping pair of routines
 * carries to the animator about ten times a second. A second pair counts down the player's cover
 * after a lost life. A paid bite may go on to checkAddFish for growth, while an eaten fish is
 * taken off its school or its spawner slot.
 */
#include "core/HealthScript.hpp"

#include "content/FishSlotsSpawner.hpp"
#include "content/LevelSpawners.hpp"
#include "content/Bomb.hpp"
#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/GroupFishScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PopUpFishAbleEat.hpp"
#include "core/ScoreFishScript.hpp"
#include "core/SettingGame.hpp"
#include "core/SpriteOf.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "menus/SpecialEffectsHelper.hpp"
#include "platform/render/Animator.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/Device.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void HealthScript::fields(FieldVisitor& v) {
    v("level", level);
    v("scores", scores);
    v("anim", anim);
    v("myAnimation", myAnimation);
    v("dopmoi", dopmoi);
    v("die", die);
    v("die1", die1);
    v("isCaGai", isCaGai);
    v("lifes", lifes);
    v("timeLifeDelay", timeLifeDelay);
    v("timeLifeDelayNow", timeLifeDelayNow);
    v("scoreFishPrefab", scoreFishPrefab);
    v("levelBienHinh", levelBienHinh);
    v("scaleWold", scaleWold);
    v("scale1", scale1);
    v("scale2", scale2);
    v("dau", dau);
    v("gameManager", gameManager);
    v("fishScript", fishScript);
    v("sizeOld", sizeOld);
    v("s", s);
}

namespace {
SoundEffectsHelper* sfx() { return SoundEffectsHelper::Instance.get(); }
}  // namespace

void HealthScript::awake() {
    // When applyWorldScale yields nothing, scaleWold keeps the value it has.
    if (auto scale = SettingGame::applyWorldScale(*this)) scaleWold = *scale;
    if (Transform* d = transform().find("dau")) dau = &d->gameObject();
    gameManager = GameManager::find(world());
}

void HealthScript::start() {
    anim = getComponent<Animator>();
    fishScript = getComponent<FishScript>();
    scores = 0;
    startRoutine("WaitTimeLifeDelay", WaitTimeLifeDelay(0.5f));
    startRoutine("CheckAnimation", CheckAnimation(0.1f));
    if (gameObject()->compareTag(MyConstan::TagPlayer)) {
        lifes = 3;
        if (sfx()) sfx()->MakeThaCaXuongNuocSound();
    }
    // ChangeSize and ChangeSize2 work from these two start values, so they are not read back from
    // a fish that has already been resized.
    sizeOld = transform().localScale().x;
    s = spriteArea(gameObject());
}

// Without a GameManager the level counts as still running, so bites and bombs take effect.
bool HealthScript::levelEnded() const { return gameManager && gameManager->endGame; }

// ---------------------------------------------------------------- timed routines

Routine HealthScript::WaitTimeLifeDelay(float t) {
    co_await seconds(t);
    // Two half-second waits make one round, so the cover drops by 1 about once a second. A
    // timeLifeDelay of 3 therefore lasts between two and three seconds, depending on where in the
    // round the hit falls.
    if (timeLifeDelayNow > 0) timeLifeDelayNow -= 1;
    startRoutine("WaitTimeLifeDelay1", WaitTimeLifeDelay1(0.5f));
}

Routine HealthScript::WaitTimeLifeDelay1(float t) {
    co_await seconds(t);
    startRoutine("WaitTimeLifeDelay", WaitTimeLifeDelay(0.5f));
}

Routine HealthScript::CheckAnimation(float t) {
    co_await seconds(t);
    startRoutine("CheckAnimation1", CheckAnimation1(0.05f));
}

Routine HealthScript::CheckAnimation1(float t) {
    co_await seconds(t);
    animationUpdate();
    startRoutine("CheckAnimation", CheckAnimation(0.05f));
}

// A raised dopmoi sets the animator's bool and is cleared; the next pass, about 0.1 s later, sets
// the bool back to false. Without a mouth nothing is passed on and the flags stay up.
void HealthScript::animationUpdate() {
    if (!dau) return;
    Animator* a = anim.get();
    if (dopmoi) {
        if (a && a->hasParameter("dopmoi")) a->setBool("dopmoi", true);
        dopmoi = false;
    } else if (a && a->hasParameter("dopmoi")) {
        a->setBool("dopmoi", false);
    }
    // Only the player's die is cleared here. On a computer fish it must stay set, since
    // onTriggerEnter relies on it to count that fish's death once.
    if (gameObject()->compareTag(MyConstan::TagPlayer)) {
        if (die) {
            if (a && a->hasParameter("die")) a->setBool("die", true);
            die = false;
        } else if (a && a->hasParameter("die")) {
            a->setBool("die", false);
        }
    }
}

void HealthScript::ChangeAnimation(bool dopMoi) {
    dopmoi = dopMoi;
    animationUpdate();
}

bool HealthScript::CheckParamInAnim(const std::string& name) { return anim && anim->hasParameter(name); }

// ---------------------------------------------------------------- contacts

void HealthScript::onTriggerEnter(Collider2D& other) {
    // If awake found no controller, each contact looks again.
    if (!gameManager) gameManager = GameManager::find(world());
    if (gameManager && gameManager->isInTank) return;
    GameObject* c = other.gameObject();
    if (!c) return;
    GameObject* self = gameObject();
    const bool selfIsPlayer = self->compareTag(MyConstan::TagPlayer);

    // Bite: the other shape is a mouth.
    if (c->name == "dau" && !levelEnded()) {
        GameObject* biter = c->parent();
        HealthScript* h = biter ? biter->getComponent<HealthScript>() : nullptr;
        // A fish's own mouth touching its own body is no bite.
        if (h && h != this) {
            if (level < h->level) {
                bool group = fishScript && fishScript->inGroup;
                // die1 blocks a second payment while the eaten fish waits for its delayed removal.
                if (biter->compareTag(MyConstan::TagPlayer) && !die1) {
                    if (isCaGai) {
                        dopmoi = true;
                        // A level 3 fish costs 30 points here, and nothing stops the score from
                        // going below zero. The fish is still removed further down.
                        h->scores -= level * 10;
                        if (sfx()) sfx()->MakeDopMoiCaSound();
                        if (!group) checkAddFish(h, biter);
                        if (auto* body = getComponent<Rigidbody2D>()) body->addForce(body->velocity() * -20.0f);
                    } else {
                        die1 = true;
                        h->dopmoi = true;
                        h->scores += level * 10;
                        if (scoreFishPrefab) {
                            Vec3 p = transform().position();
                            if (GameObject* label = world().instantiate(scoreFishPrefab.get(), Vec3{p.x, p.y, -2}))
                                if (auto* sf = label->getComponent<ScoreFishScript>()) sf->scores = level * 10;
                        }
                        if (sfx()) sfx()->MakeDopMoiCaSound();
                        if (!group) checkAddFish(h, biter);
                    }
                }
                if (selfIsPlayer) {
                    if (timeLifeDelayNow <= 0) loseLife();
                } else if (!die) {
                    die = true;
                    if (biter->compareTag(MyConstan::TagPlayer)) die1 = true;
                    if (group) {
                        // The school's own update sees the count reach zero and pays the bonus.
                        if (GameObject* parent = self->parent())
                            if (auto* g = parent->getComponent<GroupFishScript>()) g->numberFish -= 1;
                    } else {
                        checkDeleteFish(self);
                    }
                    Vec3 p = transform().position();
                    if (SpecialEffectsHelper::Instance) SpecialEffectsHelper::Instance->BotDopMoi(p.x, p.y, p.z);
                    // Other mouths can still touch the fish during this delay; die, set above,
                    // keeps it from being counted twice.
                    world().destroy(self, 0.1f);
                }
            } else {
                dopmoi = true;  // too big to eat: it only snaps back
            }
        }
    }

    // Bomb: only the unprotected player, only while the level runs.
    if (c->compareTag("bomb") && selfIsPlayer && !levelEnded() && timeLifeDelayNow <= 0) {
        loseLife();
        GameObject* bombObj = c;
        Bomb* bomb = bombObj->getComponent<Bomb>();
        // The tagged shape may be a child of the bomb, so the parent is tried as well and the
        // object holding Bomb is the one removed.
        if (!bomb && bombObj->parent()) bomb = bombObj->parent()->getComponent<Bomb>();
        if (bomb) {
            bomb->AddEffectBomb();
            bombObj = bomb->gameObject();
        }
        world().destroy(bombObj);
    }
}

// Puts the player back at x and y 0 with its depth kept, restarts the cover and lowers the score
// through checkBiDop. It tests neither the cover nor the end of the level, so callers must do that
// first.
void HealthScript::loseLife() {
    Vec3 p = transform().position();
    transform().setPosition({0, 0, p.z});
    die = true;
    lifes -= 1;
    timeLifeDelayNow = timeLifeDelay;
    checkBiDop();
    if (sfx()) sfx()->MakeBiDopSound();
}

void HealthScript::checkBiDop() {
    if (GameObject* hint = world().find("popUpFishEatAble"))
        if (auto* p = hint->getComponent<PopUpFishAbleEat>()) {
            p->timeDelay = 2.0f;
            p->show();
        }
    // The score drops back to the last third reached. With maxScores 100 the marks are 66 and 33:
    // 80 becomes 66, 50 becomes 33 and 20 becomes 0. Level and size stay as they are.
    int t = gameManager ? gameManager->maxScores : 0;
    if (scores >= (2 * t) / 3) scores = (2 * t) / 3;
    else if (scores >= t / 3) scores = t / 3;
    else scores = 0;
    Device::vibrate();
}

// ---------------------------------------------------------------- growth and counters

void HealthScript::checkAddFish(HealthScript* player, GameObject* playerObject) {
    if (!player || !playerObject) return;
    int lvl = gameManager ? gameManager->level : 0;
    FishSlotsSpawner* sp = growthSlotsOf(world(), lvl);
    // The levels of slots three and four set the growth steps, so a spawner with fewer slots gives
    // no growth.
    if (!sp || sp->slotCount() < 4) return;
    const int T = sp->maxScoreFishPlayer;
    const int L3 = sp->scoreFish[2], L4 = sp->scoreFish[3];
    const int S = player->scores, L = player->level;
    HealthScript* target = playerObject->getComponent<HealthScript>();
    // One step per call. With T 300, L3 3 and L4 5, a score of 101 lifts a level 1 player to 4,
    // and a score of 201 then lifts it to 6. The new level is one above the slot's because eating
    // needs a strictly higher level. The second step can follow the first only if L4 is above L3 +
    // 1.
    if (S > T / 3 && L < L3) {
        addSoundBienHinh();
        playerObject->transform().setLocalScale(player->scale1 * player->scaleWold);
        if (target) target->level = L3 + 1;
    } else if (S > (2 * T) / 3 && L < L4) {
        addSoundBienHinh();
        Vec3 shape = secondStepKeepsFirstSize(lvl) ? player->scale1 : player->scale2;
        playerObject->transform().setLocalScale(shape * player->scaleWold);
        if (target) target->level = L4 + 1;
    }
}

void HealthScript::checkDeleteFish(GameObject* fish) {
    if (gameManager && gameManager->isInTank) return;
    int lvl = gameManager ? gameManager->level : 0;
    FishSlotsSpawner* sp = fishSlotsOf(world(), lvl);
    if (!sp || !fish) return;
    const std::string& n = fish->name;
    // "1003" gives slot 3 and index 2. Names of another length or prefix give 0, which the range
    // test below turns away.
    int slot = (n.size() == 4 && n.compare(0, 3, "100") == 0) ? n[3] - '0' : 0;
    // Levels 7–8 have two fish slots, so only "1001" and "1002" count there.
    if (slot >= 1 && slot <= sp->slotCount()) sp->numberFishCurnet[slot - 1] -= 1;
}

void HealthScript::addSoundBienHinh() {
    ++levelBienHinh;
    if (GameObject* hint = world().find("popUpFishEatAble"))
        if (auto* p = hint->getComponent<PopUpFishAbleEat>()) {
            p->timeDelay = 3.0f;
            p->levelFish += 1;
            p->show();
        }
    if (sfx()) sfx()->MakeBienHinhSound();
}

void HealthScript::ChangeSize() {
    float a1 = spriteArea(world().find("FishUpLevel1")), a2 = spriteArea(world().find("FishUpLevel2"));
    // Aims for the midpoint of the two areas. With areas 2 and 4, s 1.5, sizeOld 1 and scaleWold
    // 0.7 the scale is 0.7 * 3 / 1.5 = 1.4. The test on s avoids a division by zero.
    float d = s != 0 ? scaleWold * (sizeOld * (a1 + (a2 - a1) * 0.5f) / s) : 0;
    Log::info(logLine("size new : ", d));
    transform().setLocalScale({d, d, 0});
}

void HealthScript::ChangeSize2() {
    float a2 = spriteArea(world().find("FishUpLevel2"));
    // Goes beyond the second area by as much as that area exceeds s: with a2 4 and s 1.5 it aims
    // for 6.5.
    float d = s != 0 ? scaleWold * (sizeOld * (a2 + (a2 - s)) / s) : 0;
    Log::info(logLine("size new 2: ", d));
    transform().setLocalScale({d, d, 0});
}

GR_REGISTER_COMPONENT(HealthScript);

}  // namespace gr
