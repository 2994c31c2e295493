// --check-data rules for what the renderer reads: every sprite and material a
// scene names exists; animations and particle effects exist and parse, with the
// pictures they name; and every file of animations/, particles/ and materials/
// reads cleanly (checked once per run).
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/AssetPath.hpp"
#include "platform/render/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {
namespace fs = std::filesystem;

// Diag is a template parameter so that both Diagnostics and the Once wrapper below fit. A parse
// error ends the check, as fx can't be relied on after it. Sub-emitters are only looked up by name
// here; their own files are read by the folder walk.
template <class Diag>
void checkEffectJson(World& w, const nlohmann::json& j, const std::string& file, const std::string& where,
                     const std::string& field, Diag& diag) {
    ParticleEffect fx;
    std::string err;
    if (!parseParticleEffect(j, fx, err)) {
        diag.error(file, where, field, err);
        return;
    }
    for (const std::string& s : fx.sprites)
        if (!w.renderer().sprites().exists(s)) diag.error(file, where, field, "no sprite \"" + s + "\"");
    for (const auto& sub : fx.subEmitters)
        if (!w.renderer().particles().exists(sub.effect))
            diag.error(file, where, field, "no particle effect \"" + sub.effect + "\" for a sub-emitter");
}

// A controller read without logging (its own errors are reported with the folder's files).
std::shared_ptr<AnimatorController> readController(const std::string& file) {
    // A file that can't be opened or isn't JSON makes parse throw, and a controller that doesn't
    // parse falls through, so both end as null and the caller skips its checks. The last argument
    // lets the JSON hold comments.
    std::ifstream in(file);
    auto c = std::make_shared<AnimatorController>();
    std::string err;
    try {
        if (parseAnimatorController(nlohmann::ordered_json::parse(in, nullptr, true, true), *c, err)) return c;
    } catch (const std::exception&) {
    }
    return nullptr;
}

// " (refused: why)" when a missing name was refused rather than not found.
std::string refusal(World& w, const char* folder, const std::string& fileName) {
    std::string why = assetRefusal(w.config().assetRoots, folder, fileName);
    return why.empty() ? std::string() : " (refused: " + why + ")";
}

// Checks one object's components, then its children by recursion, so calling it on a root covers
// the whole tree. Sprite and material names are found through the fields each component lists, so
// a new component needs no code here; animators and particle systems get further checks because
// their names lead to files with names of their own.
void checkObject(World& w, const std::string& file, GameObject& o, Diagnostics& diag) {
    Renderer& r = w.renderer();
    for (auto& c : o.components()) {
        FieldList fl;
        c->fields(fl);
        std::string type = c->typeName();
        for (auto& [name, ptr] : fl.items) {
            std::string field = type + "." + name;
            std::vector<std::string> sprites, materials;
            // A field of another type leaves both lists empty, and the loops below do nothing. An
            // empty name means none was set and is no error.
            if (auto* s = std::get_if<SpriteRef*>(&ptr)) sprites.push_back((*s)->name);
            else if (auto* many = std::get_if<std::vector<SpriteRef>*>(&ptr))
                for (auto& x : **many) sprites.push_back(x.name);
            else if (auto* m = std::get_if<MaterialRef*>(&ptr)) materials.push_back((*m)->name);
            else if (auto* mm = std::get_if<std::vector<MaterialRef>*>(&ptr))
                for (auto& x : **mm) materials.push_back(x.name);
            for (auto& s : sprites)
                if (!s.empty() && !r.sprites().exists(s))
                    diag.error(file, o.path(), field,
                               "no sprite \"" + s + "\" (looked for sprites/" + s + ".svg or .png)" +
                                   refusal(w, "sprites", s + ".svg"));
            for (auto& m : materials)
                if (!m.empty() && !r.materials().exists(m))
                    diag.error(file, o.path(), field,
                               "no material \"" + m + "\" (looked for materials/" + MaterialLibrary::canonicalName(m) +
                                   ".json)" + refusal(w, "materials", MaterialLibrary::canonicalName(m) + ".json"));
        }
        if (auto* a = dynamic_cast<Animator*>(c.get()); a && !a->controller.empty()) {
            if (!r.animations().exists(a->controller)) {
                diag.error(file, o.path(), "Animator.controller",
                           "no animation \"" + a->controller + "\" (looked for animations/" + a->controller + ".json)" +
                               refusal(w, "animations", a->controller + ".json"));
            } else if (auto ctl = readController(r.animations().fileFor(a->controller))) {
                auto* sr = o.getComponent<SpriteRenderer>();
                // The base put in place of "{base}" in frame names: the animator's own if set,
                // else one derived from the sprite of the object's SpriteRenderer, else empty.
                std::string base = !a->spriteBase.empty() ? a->spriteBase
                                   : sr                   ? Animator::spriteBaseOf(sr->sprite.name)
                                                          : std::string();
                if (!a->startState.empty() && !ctl->state(a->startState))
                    diag.error(file, o.path(), "Animator.startState", "no state \"" + a->startState + "\"");
                for (const AnimState& st : ctl->states)
                    for (const std::string& f : st.frames) {
                        // Without a base the real name can't be known, so the frame is passed over
                        // rather than reported under a wrong name.
                        if (f.find("{base}") != std::string::npos && base.empty()) continue;
                        std::string name = Animator::resolveFrame(f, base);
                        if (!r.sprites().exists(name))
                            diag.error(file, o.path(), "Animator.controller",
                                       "animation \"" + a->controller + "\", state \"" + st.name + "\": no sprite \"" +
                                           name + "\"");
                    }
            }
        }
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
            // Starts as an empty object, so a system with no effect name is checked on its
            // overrides alone.
            nlohmann::json merged = nlohmann::json::object();
            if (!p->effect.empty()) {
                if (!r.particles().exists(p->effect)) {
                    diag.error(file, o.path(), "ParticleSystem.effect",
                               "no particle effect \"" + p->effect + "\" (looked for particles/" + p->effect + ".json)" +
                                   refusal(w, "particles", p->effect + ".json"));
                    // Leaves only this component; the object's other components and its children
                    // are still checked.
                    continue;
                }
                std::ifstream in(r.particles().fileFor(p->effect));
                std::string err;
                if (!parseDataJson(in, merged, err)) continue;  // reported with the folder's files
            }
            // Merge patch goes into nested objects key by key: { "emission": { "rate": 4 } }
            // replaces the rate and keeps the other emission settings. An array is replaced whole,
            // and a null removes its key.
            if (p->overrides.is_object()) merged.merge_patch(p->overrides);
            else if (!p->overrides.is_null()) {
                diag.error(file, o.path(), "ParticleSystem.overrides", "expected an object");
                continue;
            }
            // The merged settings are checked, not the file alone, so a bad override is reported
            // at the object that carries it.
            checkEffectJson(w, merged, file, o.path(), "ParticleSystem", diag);
        }
    }
    for (Transform* ch : o.transform().children()) checkObject(w, file, ch->gameObject(), diag);
}

// Reports a problem of a data file once, however many scenes are checked.
struct Once {
    Diagnostics& diag;
    void error(const std::string& file, const std::string& where, const std::string& field, const std::string& msg) {
        // Empty parts are dropped with their separators: file "a.json", field "x" and message "m"
        // give "a.json: x: m". A repeat is recognised only if diag.errors holds lines of exactly
        // this form, so keep the two in step.
        std::string line = file + (where.empty() ? "" : ": " + where) + (field.empty() ? "" : ": " + field) + ": " + msg;
        if (std::find(diag.errors.begin(), diag.errors.end(), line) == diag.errors.end())
            diag.error(file, where, field, msg);
    }
};

// Each data file of the renderer's folders (checked with every scene, reported once).
void checkFolders(World& w, Diagnostics& realDiag) {
    Once diag{realDiag};
    for (const std::string& root : w.config().assetRoots) {
        // insert returns false in .second for a root already walked, so later scenes sharing these
        // diagnostics skip it. Once is still needed within a walk, where one state may name the
        // same missing picture in several frames.
        if (!realDiag.doneOnce.insert("render folders of " + root).second) continue;
        auto each = [&](const char* folder, auto&& fn) {
            fs::path dir = fs::path(root) / folder;
            std::error_code ec;
            // A root need not have each folder: a missing one gives false here instead of
            // throwing, and is passed over.
            if (!fs::is_directory(dir, ec)) return;
            for (auto& e : fs::recursive_directory_iterator(dir, ec))
                if (e.path().extension() == ".json") {
                    // The name as scene data would write it, with forward slashes on every
                    // platform: water/bubbles.json under particles/ becomes "water/bubbles".
                    std::string name = fs::relative(e.path(), dir).replace_extension("").generic_string();
                    std::string why;
                    // A file that is refused is reported with the reason and not handed to fn; one
                    // that gives no reason is skipped silently.
                    if (assetFileIn(root, folder, name + ".json", &why).empty()) {
                        if (!why.empty()) diag.error(e.path().string(), "", "", why + "; not read");
                        continue;
                    }
                    fn(e.path().string(), name);
                }
        };
        each("animations", [&](const std::string& file, const std::string& name) {
            std::ifstream in(file);
            nlohmann::ordered_json j;
            AnimatorController c;
            std::string err;
            try {
                j = nlohmann::ordered_json::parse(in, nullptr, true, true);
            } catch (const std::exception& e) {
                diag.error(file, "", "", std::string("not JSON: ") + e.what());
                return;
            }
            // No return after this error: whatever states c holds are still checked. Frames with
            // "{base}" are left to checkObject, since the base depends on the object that uses the
            // controller.
            if (!parseAnimatorController(j, c, err)) diag.error(file, "", "", err);
            for (const AnimState& st : c.states)
                for (const std::string& f : st.frames)
                    if (f.find("{base}") == std::string::npos && !w.renderer().sprites().exists(f))
                        diag.error(file, "", "states." + st.name + ".frames", "no sprite \"" + f + "\"");
            (void)name;
        });
        each("particles", [&](const std::string& file, const std::string&) {
            std::ifstream in(file);
            nlohmann::json j;
            std::string err;
            if (!parseDataJson(in, j, err)) {
                diag.error(file, "", "", "not JSON: " + err);
                return;
            }
            checkEffectJson(w, j, file, "", "", diag);
        });
        each("materials", [&](const std::string& file, const std::string&) {
            Material m;
            std::string err;
            // The material is loaded into a local and thrown away; only the error text matters.
            if (!MaterialLibrary::load(file, m, err)) diag.error(file, "", "", err);
        });
    }
}

// The initialiser registers both checks during static initialisation, so DataChecks must accept
// them before main runs. The value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kRenderChecks = [] {
    DataChecks::add([](World& w, const std::string&, const std::string& file, Diagnostics& diag) {
        // Runs for each scene, but the doneOnce test makes it walk a root's folders only the first
        // time.
        checkFolders(w, diag);
        for (GameObject* r : w.roots()) checkObject(w, file, *r, diag);
    });
    // Templates spawned at run time are in no scene: their effects and pictures are checked here.
    DataChecks::addTemplate([](World& w, GameObject& root, const std::string& file, Diagnostics& diag) {
        checkObject(w, file, root, diag);
    });
    return true;
}();

}  // namespace
}  // namespace gr
