// The rules ocean level data must keep, checked by gulpreef --check-data: the
// eating, growth and counting rules find their objects by these names and classes.
#include "core/LevelDataChecks.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/FishSlotsSpawner.hpp"
#include "content/GroupSlots.hpp"
#include "content/LevelSpawners.hpp"
#include "content/TienCaScript.hpp"
#include "content/AddFishLevel4.hpp"
#include "content/AddgroupFishScript.hpp"
#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/GroupFishScript.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {

// Looks at root objects only, so an object of the same name deeper in the scene is not found. The
// first match wins.
GameObject* rootNamed(World& w, const std::string& name) {
    for (GameObject* r : w.roots())
        if (r->name == name) return r;
    return nullptr;
}

// An empty reference passes, since a spawner need not fill each of its fields. The mouth is
// required because HealthScript recognises a bite by the name "dau", and a fish without one could
// never eat.
void checkFishTemplate(GameObject* t, bool needsMovement, const std::string& file, const std::string& where,
                       const std::string& field, Diagnostics& d) {
    if (!t) return;
    if (!t->getComponent<HealthScript>())
        d.error(file, where, field, "template " + t->name + " has no HealthScript");
    if (needsMovement && !t->getComponent<FishScript>())
        d.error(file, where, field, "template " + t->name + " has no FishScript");
    if (!t->transform().find("dau"))
        d.error(file, where, field, "template " + t->name + " has no mouth child \"dau\"");
}

void checkGroupTemplate(GameObject* t, const std::string& expectedName, const std::string& file,
                        const std::string& where, const std::string& field, Diagnostics& d) {
    if (!t) return;
    // GroupFishScript hands this name to GroupSlots::emptied when the school is eaten up, so it
    // has to match the field the template sits in.
    if (t->name != expectedName)
        d.error(file, where, field, "group template is named " + t->name + ", not " + expectedName);
    auto* g = t->getComponent<GroupFishScript>();
    if (!g) {
        d.error(file, where, field, "group template " + t->name + " has no GroupFishScript");
        return;
    }
    int members = 0;
    for (Transform* c : t->transform().children()) {
        GameObject& m = c->gameObject();
        auto* f = m.getComponent<FishScript>();
        // Children without a FishScript are not counted as members.
        if (!f) continue;
        ++members;
        // An unmarked member would be booked through checkDeleteFish when eaten, and the school's
        // numberFish would never go down for it.
        if (!f->inGroup) d.error(file, where, field, "group member " + m.name + " is not marked inGroup");
        if (!m.getComponent<HealthScript>()) d.error(file, where, field, "group member " + m.name + " has no HealthScript");
    }
    // The school pays when numberFish reaches exactly 0. A count of 5 with four fish would stop at
    // 1 and never pay; a count of 3 with four fish would pay and destroy the parent while one fish
    // is still alive.
    if (members != g->numberFish)
        d.error(file, where, field,
                "group " + t->name + " counts " + std::to_string(g->numberFish) + " members but has " +
                    std::to_string(members));
}


// The size language: a fish the player may eat is drawn at least 15 % shorter
// than the player, one that can eat it at least 15 % longer, so that a glance
// tells food from danger.
constexpr float kEdibleAtMost = 0.85f, kDangerAtLeast = 1.15f;

// The width of the sprite's bounds, or 0 without a renderer; callers take a player length of 0 as
// not measurable.
float drawnLength(GameObject* g) {
    auto* r = g ? g->getComponent<SpriteRenderer>() : nullptr;
    return r ? std::fabs(r->bounds().size.x) : 0.0f;
}

// Two decimals for the error text, so 1.234 reads "1.23". A longer number is cut to fit the
// buffer, not written past it.
std::string figure(float v) {
    char b[16];
    std::snprintf(b, sizeof b, "%.2f", double(v));
    return b;
}

// One fish as the size rules see it, with the texts an error needs, so that checkSizesAtStage can
// treat slot fish and school members alike.
struct SeenFish {
    std::string what, field;  // as named in the error, and the field that brings it in
    int level;
    float length;
};

// Every computer fish the level sends in, at the size it is drawn.
std::vector<SeenFish> levelFish(World& w, const LevelSpawner& ls) {
    std::vector<SeenFish> out;
    GameObject* holder = rootNamed(w, ls.objectName);
    Component* c = holder ? holder->getComponent(ls.className) : nullptr;
    // A missing spawner gives an empty list here; checkOceanLevel reports it.
    if (!c) return out;
    if (auto* sp = dynamic_cast<FishSlotsSpawner*>(c)) {
        for (int slot = 1; slot <= sp->slotCount(); ++slot) {
            GameObject* t = sp->fishPrefab[slot - 1].get();
            // A slot with no template or a count of 0 sends in no fish, so its size does not
            // matter.
            if (!t || sp->numberFish[slot - 1] <= 0) continue;
            std::string n = std::to_string(slot);
            // Slots count from 1 in names and in slotScale, but from 0 in the arrays. The
            // spawner's scale for the slot is part of the drawn length.
            out.push_back({t->name + " (slot " + n + ", level " + std::to_string(sp->scoreFish[slot - 1]) + ")",
                           ls.className + ".fishPrefab" + n, sp->scoreFish[slot - 1],
                           drawnLength(t) * sp->slotScale(slot)});
        }
    }
    const GroupSlots* groups = nullptr;
    // Two spawner classes keep their schools in a GroupSlots; for other classes groups stays null
    // and the list ends with the slot fish.
    if (auto* four = dynamic_cast<AddFishLevel4*>(c)) groups = &four->groups;
    if (auto* g = dynamic_cast<AddgroupFishScript*>(c)) groups = &g->groups;
    if (groups) {
        const std::pair<GameObject*, const char*> kinds[] = {{groups->groupFishPrefab1.get(), "groupFishPrefab1"},
                                                             {groups->groupFishPrefab2.get(), "groupFishPrefab2"}};
        for (auto [t, field] : kinds) {
            if (!t) continue;
            for (Transform* m : t->transform().children()) {
                auto* h = m->gameObject().getComponent<HealthScript>();
                if (!h) continue;
                // School members carry their level in their own HealthScript, while slot fish take
                // theirs from scoreFish.
                out.push_back({t->name + "/" + m->gameObject().name + " (level " + std::to_string(h->level) + ")",
                               ls.className + "." + field, h->level, drawnLength(&m->gameObject())});
            }
        }
    }
    return out;
}

// Compares each fish with the player at one stage of growth. For a player 2.00 long, a fish of
// lower level may be at most 1.70 long and one of higher level must be at least 2.30. A fish of
// the same level has no size rule, as neither can eat the other.
void checkSizesAtStage(const std::vector<SeenFish>& fish, const char* stage, int playerLevel, float playerLength,
                       const std::string& file, const std::string& holder, Diagnostics& d) {
    if (playerLength <= 0) return;
    // Keeps a fish drawn exactly at a limit from failing through float rounding.
    const float eps = 1e-4f;
    for (const SeenFish& f : fish) {
        const float ratio = f.length / playerLength;
        std::string sizes = f.what + " is " + figure(f.length) + " long and the player (level " + std::to_string(playerLevel) +
                            ") " + figure(playerLength) + " " + stage;
        if (f.level < playerLevel && ratio > kEdibleAtMost + eps)
            d.error(file, holder, f.field, "edible " + sizes + ": a fish the player may eat must be drawn at least 15 % shorter");
        else if (f.level > playerLevel && ratio < kDangerAtLeast - eps)
            d.error(file, holder, f.field, "dangerous " + sizes + ": a fish that can eat the player must be drawn at least 15 % longer");
    }
}

// Checks the same fish against the player at up to three sizes: at the start and after each growth
// step. A fish that is dangerous at first may become food later, so its one drawn size has to suit
// each stage.
void checkSizeLanguage(World& w, int level, const LevelSpawner& ls, GameObject* player, const std::string& file,
                       Diagnostics& d) {
    auto* hp = player ? player->getComponent<HealthScript>() : nullptr;
    if (!hp) return;
    std::vector<SeenFish> fish = levelFish(w, ls);
    const float start = drawnLength(player);
    const float sx = std::fabs(player->transform().localScale().x);
    // Both values are needed above 0, since start is divided by sx below and the ratios divide by
    // the player's length.
    if (start <= 0 || sx <= 0) return;
    checkSizesAtStage(fish, "at the start", hp->level, start, file, ls.objectName, d);
    if (!ls.growth) return;
    GameObject* holder = rootNamed(w, ls.objectName);
    auto* sp = holder ? dynamic_cast<FishSlotsSpawner*>(holder->getComponent(ls.className)) : nullptr;
    // Same condition as in HealthScript::checkAddFish, which gives no growth below four slots.
    if (!sp || sp->slotCount() < 4) return;
    // A player 1.4 long at scale 0.7 has a unit of 2.0, so a scale1.x of 0.9 makes it 1.8 long
    // after the first step.
    const float unit = start / sx;  // the player's length at local scale 1
    // The levels passed here and below must match those checkAddFish gives the player, one above
    // slots three and four. A change to the growth rule has to be made in both places.
    checkSizesAtStage(fish, "after the first step", sp->scoreFish[2] + 1, unit * std::fabs(hp->scale1.x), file, ls.objectName, d);
    const Vec3& second = HealthScript::secondStepKeepsFirstSize(level) ? hp->scale1 : hp->scale2;
    checkSizesAtStage(fish, "after the second step", sp->scoreFish[3] + 1, unit * std::fabs(second.x), file, ls.objectName, d);
}

}  // namespace

// Takes the level from the scene name, "Level12" giving 12, and leaves other scenes alone.
// Problems are collected in d and the checks go on, so one run can report several of them.
void checkOceanLevel(World& w, const std::string& scene, const std::string& file, Diagnostics& d) {
    if (scene.rfind("Level", 0) != 0) return;
    int level = 0;
    try {
        level = std::stoi(scene.substr(5));
    } catch (...) {
        // A scene such as "LevelSelect" has no number after the prefix; stoi throws and the scene
        // is skipped.
        return;
    }
    // Must come before the lookup below, whose result is dereferenced without a null test. Each
    // level from 1 to 40 therefore needs an entry there.
    if (level < 1 || level > 40) return;

    GameObject* scripts = rootNamed(w, "Scripts");
    auto* gm = scripts ? scripts->getComponent<GameManager>() : nullptr;
    if (!gm) d.error(file, "Scripts", "GameManager", "the level controller is missing");
    else if (gm->level != level) d.error(file, "Scripts", "GameManager.level", "is " + std::to_string(gm->level));
    if (gm && gm->maxScores <= 0) d.error(file, "Scripts", "GameManager.maxScores", "the target must be above 0");

    const LevelSpawner& ls = *levelSpawnerOf(level);
    GameObject* add = rootNamed(w, ls.objectName);
    Component* sp = add ? add->getComponent(ls.className) : nullptr;
    if (!sp) {
        d.error(file, ls.objectName, ls.className, "this level's spawner must be " + ls.className + " on \"" + ls.objectName + "\"");
    } else {
        // Collects the spawner's fields through the same fields() method that names them, so one
        // loop serves each spawner class and the names given there decide which check applies.
        FieldList fl;
        sp->fields(fl);
        // The first two spawners change nothing on a fish, so their fish may do without movement data.
        const bool needsMovement = ls.className != "AddFishLevel1" && ls.className != "AddFishLevel2";
        for (auto& [name, f] : fl.items) {
            auto* r = std::get_if<RefField>(&f);
            if (!r) continue;
            std::string n = name;
            // An empty reference, or one to something other than a GameObject, becomes null here,
            // and the template checks return at once on null.
            auto* t = dynamic_cast<GameObject*>(r->ref->object());
            std::string field = ls.className + "." + n;
            // Matches by prefix, so fishPrefab1, fishPrefab2 and so on all come here, while the
            // two group fields need their exact names.
            if (n.rfind("fishPrefab", 0) == 0) checkFishTemplate(t, needsMovement, file, ls.objectName, field, d);
            else if (n == "groupFishPrefab1") checkGroupTemplate(t, "GroupFish1", file, ls.objectName, field, d);
            else if (n == "groupFishPrefab2") checkGroupTemplate(t, "GroupFish2", file, ls.objectName, field, d);
        }
    }

    GameObject* player = w.findWithTag(MyConstan::TagPlayer);
    if (!player) {
        d.error(file, "", "Player", "no object tagged \"Player\"");
    } else {
        auto* h = player->getComponent<HealthScript>();
        if (!h) d.error(file, player->path(), "HealthScript", "the player has no HealthScript");
        else if (h->timeLifeDelay <= 1)
            d.error(file, player->path(), "HealthScript.timeLifeDelay", "must be above 1 (the last life needs its cover)");
        // Bites start when the mouth's shape enters another fish, so the mouth needs a collider of
        // its own as well as its name.
        Transform* mouth = player->transform().find("dau");
        if (!mouth) d.error(file, player->path(), "dau", "the player has no mouth child \"dau\"");
        else if (!mouth->gameObject().getComponent<Collider2D>())
            d.error(file, player->path() + "/dau", "Collider2D", "the mouth has no shape");
    }
    if (sp) checkSizeLanguage(w, level, ls, player, file, d);
    // Without a controller the mermaid is not checked, as that error has been reported above.
    if (gm && !gm->tienCa) d.error(file, "Scripts", "GameManager.tienCa", "a level needs the mermaid for a three-lives win");
    else if (gm && !gm->tienCa->getComponent<TienCaScript>())
        d.error(file, gm->tienCa->path(), "TienCaScript", "the mermaid has no TienCaScript");
}

namespace {
// The initializer runs at program start and adds the check to DataChecks, so no other code has to
// call checkOceanLevel by name.
[[maybe_unused]] const bool registered = [] {
    DataChecks::add(checkOceanLevel);
    return true;
}();
}  // namespace

}  // namespace gr
