// The rules ocean level data must keep, checked by gulpreef --check-data: the
// eating, growth and counting rules find their objects by these names and classes.
#include "core/LevelDataChecks.hpp"

#include <string>

#include "content/TienCaScript.hpp"
#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/GroupFishScript.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {

// The spawner class each ocean level must carry on "AddFish" ("" for levels 15–18).
std::string spawnerFor(int level) {
    if (level <= 2) return "AddFishLevel1";
    if (level <= 4) return "AddFishLevel2";
    if (level <= 6) return "AddFishLevel3";
    if (level <= 8) return "AddFishLevel4";
    if (level <= 10) return "AddFishLevel5";
    if (level <= 12) return "AddFishLevel6";
    if (level <= 14) return "AddFishLevel7";
    if (level <= 18) return "";
    if (level <= 26) return "AddFishLevel10";
    if (level <= 30 || level >= 35) return "AddFishLevel14";
    return "AddFishLevel16";
}

GameObject* rootNamed(World& w, const std::string& name) {
    for (GameObject* r : w.roots())
        if (r->name == name) return r;
    return nullptr;
}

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
        if (!f) continue;
        ++members;
        if (!f->inGroup) d.error(file, where, field, "group member " + m.name + " is not marked inGroup");
        if (!m.getComponent<HealthScript>()) d.error(file, where, field, "group member " + m.name + " has no HealthScript");
    }
    if (members != g->numberFish)
        d.error(file, where, field,
                "group " + t->name + " counts " + std::to_string(g->numberFish) + " members but has " +
                    std::to_string(members));
}

}  // namespace

void checkOceanLevel(World& w, const std::string& scene, const std::string& file, Diagnostics& d) {
    if (scene.rfind("Level", 0) != 0) return;
    int level = 0;
    try {
        level = std::stoi(scene.substr(5));
    } catch (...) {
        return;
    }
    if (level < 1 || level > 40) return;

    GameObject* scripts = rootNamed(w, "Scripts");
    auto* gm = scripts ? scripts->getComponent<GameManager>() : nullptr;
    if (!gm) d.error(file, "Scripts", "GameManager", "the level controller is missing");
    else if (gm->level != level) d.error(file, "Scripts", "GameManager.level", "is " + std::to_string(gm->level));
    if (gm && gm->maxScores <= 0) d.error(file, "Scripts", "GameManager.maxScores", "the target must be above 0");

    std::string expected = spawnerFor(level);
    if (expected.empty()) {
        GameObject* add = rootNamed(w, "AddGroupFish");
        if (!add || !add->getComponent("AddgroupFishScript"))
            d.error(file, "AddGroupFish", "AddgroupFishScript", "levels 15–18 fill with groups from \"AddGroupFish\"");
    } else {
        GameObject* add = rootNamed(w, "AddFish");
        Component* sp = add ? add->getComponent(expected) : nullptr;
        if (!sp) {
            d.error(file, "AddFish", expected, "this level's spawner must be " + expected);
        } else {
            FieldList fl;
            sp->fields(fl);
            for (auto& [name, f] : fl.items) {
                auto* r = std::get_if<RefField>(&f);
                if (!r) continue;
                std::string n = name;
                auto* t = dynamic_cast<GameObject*>(r->ref->object());
                if (n.rfind("fishPrefab", 0) == 0) checkFishTemplate(t, expected != "AddFishLevel1" && expected != "AddFishLevel2", file, "AddFish", expected + "." + n, d);
                else if (n == "groupFishPrefab1") checkGroupTemplate(t, "GroupFish1", file, "AddFish", expected + "." + n, d);
                else if (n == "groupFishPrefab2") checkGroupTemplate(t, "GroupFish2", file, "AddFish", expected + "." + n, d);
            }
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
        Transform* mouth = player->transform().find("dau");
        if (!mouth) d.error(file, player->path(), "dau", "the player has no mouth child \"dau\"");
        else if (!mouth->gameObject().getComponent<Collider2D>())
            d.error(file, player->path() + "/dau", "Collider2D", "the mouth has no shape");
    }
    if (gm && !gm->tienCa) d.error(file, "Scripts", "GameManager.tienCa", "a level needs the mermaid for a three-lives win");
    else if (gm && !gm->tienCa->getComponent<TienCaScript>())
        d.error(file, gm->tienCa->path(), "TienCaScript", "the mermaid has no TienCaScript");
}

namespace {
[[maybe_unused]] const bool registered = [] {
    DataChecks::add(checkOceanLevel);
    return true;
}();
}  // namespace

}  // namespace gr
