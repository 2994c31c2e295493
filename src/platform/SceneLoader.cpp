/*
 * Builds game objects from JSON scenes and templates, and reports problems to a Diagnostics list.
 * A scene document builds its base first, then each entry passes through buildEntry, applyEntry
 * and loadFields, which queue object references in pending_. resolveRefs looks these up once the
 * tree is complete, since a reference may point to an object made later. Templates come from
 * resource, which caches them by path and sets pending_ aside while it builds, so nested loads do
 * not mix. checkAll sends the asset files along the same path, and the dump functions turn objects
 * back into JSON.
 */
#include "platform/SceneLoader.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AssetPath.hpp"
#include "platform/FieldJson.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {
using nlohmann::json;
namespace fs = std::filesystem;

void Diagnostics::error(const std::string& file, const std::string& objectPath, const std::string& field,
                        const std::string& message) {
    // Empty parts are left out together with their separator: file a.json, no object, field base
    // and message m give "a.json: base: m".
    std::string line = file;
    if (!objectPath.empty()) line += ": " + objectPath;
    if (!field.empty()) line += ": " + field;
    line += ": " + message;
    errors.push_back(line);
    if (echoToLog) Log::error(line);
}

// The cast is well defined because the vector behind all() is not itself const. Being a local
// static, it exists by the first add, even when that runs during static initialisation.
void DataChecks::add(SceneCheck check) { const_cast<std::vector<SceneCheck>&>(all()).push_back(std::move(check)); }
const std::vector<DataChecks::SceneCheck>& DataChecks::all() {
    static std::vector<SceneCheck> checks;
    return checks;
}
void DataChecks::addTemplate(TemplateCheck check) {
    const_cast<std::vector<TemplateCheck>&>(templates()).push_back(std::move(check));
}
const std::vector<DataChecks::TemplateCheck>& DataChecks::templates() {
    static std::vector<TemplateCheck> checks;
    return checks;
}

SceneLoader::SceneLoader(World& world) : world_(world) {}

// buildSceneDoc and checkAll take an empty result to mean that the scene has no file.
std::string SceneLoader::sceneFile(const std::string& name) const {
    return world_.findAsset("scenes/" + name + ".json");
}
std::string SceneLoader::resourceFile(const std::string& path) const {
    return world_.findAsset("resources/" + path + ".json");
}

bool SceneLoader::preread(const std::string& file, std::string& error) {
    // The name is cleared first and set again only after a good parse, so a failed preread leaves
    // nothing for readJson to pick up and it reads the file itself.
    prereadFile_.clear();
    std::ifstream in(file);
    if (!parseDataJson(in, preread_, error)) return false;
    prereadFile_ = file;
    return true;
}

bool SceneLoader::readJson(const std::string& file, json& out, Diagnostics& diag) {
    if (!prereadFile_.empty() && file == prereadFile_) {
        // Moving the document out makes it good for one read. With the name cleared, the next
        // request for the same file goes to disk again.
        out = std::move(preread_);
        prereadFile_.clear();
        return true;
    }
    std::ifstream in(file);
    if (!in) {
        diag.error(file, "", "", "cannot be read");
        return false;
    }
    std::string error;
    if (!parseDataJson(in, out, error)) {
        diag.error(file, "", "", error);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ scenes

bool SceneLoader::buildScene(const std::string& name, std::vector<GameObject*>& roots, Diagnostics& diag) {
    std::set<std::string> visiting;
    pending_.clear();
    // False means that nothing was built: each failing return comes before the objects of its
    // document, and a base is built ahead of the document that names it. Faulty entries only add
    // to diag and leave the result true.
    bool ok = buildSceneDoc(name, roots, diag, visiting);
    prereadFile_.clear();  // only ever for the build that follows
    resolveRefs(&roots, diag);
    return ok;
}

bool SceneLoader::buildSceneDoc(const std::string& name, std::vector<GameObject*>& roots, Diagnostics& diag,
                                std::set<std::string>& visiting) {
    std::string file = sceneFile(name);
    if (file.empty()) {
        std::string why = assetNameProblem("scenes", name + ".json");
        diag.error("scenes/" + name + ".json", "", "", why.empty() ? "no such scene file" : "the name " + why);
        return false;
    }
    // Names met along the chain of bases stay in the set, which ends a cycle: if a has base b and
    // b has base a, the second insert of a fails here.
    if (!visiting.insert(name).second) {
        diag.error(file, "", "base", "includes itself");
        return false;
    }
    json doc;
    if (!readJson(file, doc, diag)) return false;
    if (!doc.is_object()) {
        diag.error(file, "", "", "a scene file holds a JSON object");
        return false;
    }
    for (auto& [key, v] : doc.items())
        if (key != "base" && key != "objects" && key != "comment") diag.error(file, "", key, "unknown key");
    // The base goes into the same roots before this document's own entries, so those can find its
    // objects by name and change or remove them. A base that is not text or has a refused name is
    // reported and the build goes on without it, while a base that fails to build ends this
    // document too.
    if (doc.contains("base")) {
        if (!doc["base"].is_string()) diag.error(file, "", "base", "expected a scene part name");
        else if (std::string why = assetNameProblem("scenes", doc["base"].get<std::string>() + ".json");
                 !why.empty())
            diag.error(file, "", "base", "\"" + doc["base"].get<std::string>() + "\" " + why);
        else if (!buildSceneDoc(doc["base"].get<std::string>(), roots, diag, visiting)) return false;
    }
    // Each document gets its own Ctx. Its ownObjects starts empty, so objects made by the base do
    // not count as this document's own and can still be matched by name.
    Ctx ctx;
    ctx.file = file;
    ctx.roots = &roots;
    ctx.diag = &diag;
    if (doc.contains("objects")) {
        if (!doc["objects"].is_array()) diag.error(file, "", "objects", "expected an array of objects");
        else
            for (auto& entry : doc["objects"]) buildEntry(entry, nullptr, ctx);
    }
    return true;
}

// Either changes an existing sibling of the same name, copies a template, or creates a new object.
// Returns null when the entry removed an object or was refused; the caller then goes on with the
// next entry.
GameObject* SceneLoader::buildEntry(const json& entry, GameObject* parent, Ctx& ctx) {
    Diagnostics& diag = *ctx.diag;
    std::string where = parent ? parent->path() + "/?" : "?";
    if (!entry.is_object()) {
        diag.error(ctx.file, where, "", "an object entry must be a JSON object");
        return nullptr;
    }
    std::string name;
    if (entry.contains("name")) {
        if (entry["name"].is_string()) name = entry["name"].get<std::string>();
        else diag.error(ctx.file, where, "name", "expected a text");
    }

    // Siblings that an earlier document or a template made can be changed in place.
    std::vector<GameObject*> siblings;
    if (parent) {
        for (Transform* t : parent->transform().children()) siblings.push_back(&t->gameObject());
    } else if (ctx.roots) {
        siblings = *ctx.roots;
    }
    // Objects already in ownObjects do not match, so two entries named Coin in one document make
    // two objects. If the base made a Coin, the first entry changes that one and adds it to
    // ownObjects, and the second entry creates another. An entry with a template skips this search
    // and makes a new copy.
    if (!entry.contains("template") && !name.empty()) {
        for (GameObject* s : siblings) {
            if (s->name != name || ctx.ownObjects.count(s) || s->isDestroyed()) continue;
            if (entry.value("remove", false)) {
                // Taken out of the root list before it is destroyed, or the list would keep a
                // pointer to a destroyed object. For a child the erase finds nothing.
                if (ctx.roots) std::erase(*ctx.roots, s);
                world_.destroyImmediate(s);
                return nullptr;
            }
            ctx.ownObjects.insert(s);
            applyEntry(s, entry, ctx, false);
            return s;
        }
    }
    if (entry.value("remove", false)) {
        diag.error(ctx.file, parent ? parent->path() + "/" + name : name, "remove", "no such object to remove");
        return nullptr;
    }

    GameObject* obj = nullptr;
    if (entry.contains("template")) {
        if (!entry["template"].is_string()) {
            diag.error(ctx.file, where, "template", "expected a resource path");
            return nullptr;
        }
        std::string path = entry["template"].get<std::string>();
        if (std::string why = assetNameProblem("resources", path + ".json"); !why.empty()) {
            diag.error(ctx.file, name.empty() ? where : name, "template", "\"" + path + "\" " + why);
            return nullptr;
        }
        GameObject* templ = resource(path, &diag);
        if (!templ) {
            diag.error(ctx.file, name.empty() ? where : name, "template", "no template \"" + path + "\"");
            return nullptr;
        }
        // scopeRoot is set only while a template is being built, so the last argument is true for
        // a copy nested in a template and false for a copy placed in a scene.
        obj = world_.cloneInactive(templ, parent, ctx.scopeRoot != nullptr);
    } else {
        // Objects of a template never run.
        obj = world_.createObject(name.empty() ? "GameObject" : name, parent, ctx.scopeRoot != nullptr);
    }
    // Only top-level objects of a scene are listed; a child is reached through its parent.
    if (!parent && ctx.roots) ctx.roots->push_back(obj);
    ctx.ownObjects.insert(obj);
    // Children of a template copy stay changeable by this entry.
    applyEntry(obj, entry, ctx, !entry.contains("template"));
    return obj;
}

// Keys missing from the entry leave the object as it is, so an overriding document gives only its
// changes. A wrong value is reported and the rest of the entry still applies. fresh means the
// object was just created without a template, so its component entries are not matched against
// existing components.
void SceneLoader::applyEntry(GameObject* obj, const json& entry, Ctx& ctx, bool fresh) {
    Diagnostics& diag = *ctx.diag;
    static const std::set<std::string> keys = {"name", "tag", "active", "position", "rotation", "scale",
                                               "components", "children", "template", "remove", "comment"};
    for (auto& [key, v] : entry.items())
        if (!keys.count(key)) diag.error(ctx.file, obj->path(), key, "unknown key");

    if (entry.contains("name") && entry["name"].is_string()) obj->name = entry["name"].get<std::string>();
    // Taken after the rename, so that messages from here on show the new name.
    std::string path = obj->path();
    if (entry.contains("tag")) {
        if (entry["tag"].is_string()) obj->setTag(entry["tag"].get<std::string>());
        else diag.error(ctx.file, path, "tag", "expected a text");
    }
    if (entry.contains("active")) {
        if (entry["active"].is_boolean()) obj->activeSelf_ = entry["active"].get<bool>();
        else diag.error(ctx.file, path, "active", "expected a boolean");
    }
    std::string err;
    // Position, rotation and scale hold no references, so readField gets a callback that does
    // nothing.
    auto noRefs = [](int, const std::string&) {};
    if (entry.contains("position")) {
        Vec3 p;
        if (readField(FieldPtr(&p), entry["position"], err, noRefs)) obj->transform().setLocalPosition(p);
        else diag.error(ctx.file, path, "position", err);
    }
    if (entry.contains("rotation")) {
        Vec3 r;
        if (readField(FieldPtr(&r), entry["rotation"], err, noRefs)) obj->transform().setLocalEulerAngles(r);
        else diag.error(ctx.file, path, "rotation", err);
    }
    if (entry.contains("scale")) {
        const json& s = entry["scale"];
        Vec3 v;
        float k = 1;
        // A single number scales all three axes: 2 gives (2, 2, 2).
        if (s.is_number()) {
            if (readField(FieldPtr(&k), s, err, noRefs)) obj->transform().setLocalScale({k, k, k});
            else diag.error(ctx.file, path, "scale", err);
        } else if (readField(FieldPtr(&v), s, err, noRefs)) {
            // A scale of two parts gets a z of 1, so [2, 3] ends as (2, 3, 1).
            if (s.size() == 2) v.z = 1;
            obj->transform().setLocalScale(v);
        } else diag.error(ctx.file, path, "scale", err);
    }

    if (entry.contains("components")) {
        const json& comps = entry["components"];
        if (!comps.is_array()) {
            diag.error(ctx.file, path, "components", "expected an array");
        } else {
            // Entries of one type are matched to the object's live components by order. If a copy
            // has two components of a type, the first two entries change them and a third adds a
            // new one. On a fresh object each entry adds its own.
            std::map<std::string, int> seen;  // type -> entries met so far
            for (auto& ce : comps) {
                if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string()) {
                    diag.error(ctx.file, path, "components", "each component needs a \"type\" text");
                    continue;
                }
                std::string type = ce["type"].get<std::string>();
                int nth = seen[type]++;
                Component* target = nullptr;
                if (!fresh) {
                    int k = 0;
                    for (auto& c : obj->components())
                        if (c->alive() && type == c->typeName() && k++ == nth) {
                            target = c.get();
                            break;
                        }
                }
                if (ce.value("remove", false)) {
                    if (target) world_.destroyImmediate(target);
                    else diag.error(ctx.file, path, type, "no such component to remove");
                    continue;
                }
                if (!target) {
                    const ComponentType* t = ComponentRegistry::find(type);
                    if (!t) {
                        diag.error(ctx.file, path, type, "unknown component type");
                        continue;
                    }
                    target = obj->addComponentPtr(t->create());
                }
                loadFields(target, ce, ctx, path);
            }
        }
    }
    if (entry.contains("children")) {
        // This check bounds the recursion between applyEntry and buildEntry. The depth goes up for
        // the children and back down after them, so siblings share a level. An empty list adds no
        // level and passes even at the limit. A template loaded on the way counts in a Ctx of its
        // own.
        const json& kids = entry["children"];
        if (!kids.is_array()) diag.error(ctx.file, path, "children", "expected an array");
        else if (!kids.empty() && ctx.depth + 1 > kMaxObjectDepth)
            diag.error(ctx.file, path, "children",
                       "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        else {
            ++ctx.depth;
            for (auto& k : kids) buildEntry(k, obj, ctx);
            --ctx.depth;
        }
    }
}

void SceneLoader::loadFields(Component* c, const json& entry, Ctx& ctx, const std::string& objectPath) {
    FieldList fl;
    // The list refers to the component's own members, so readField below writes straight into
    // them.
    c->fields(fl);
    std::string where = objectPath;
    for (auto& item : entry.items()) {
        // Named, not a structured binding: the lambdas below capture it.
        const std::string& key = item.key();
        const json& v = item.value();
        // These keys are meant for the loader and for people, and would otherwise be reported as
        // unknown fields.
        if (key == "type" || key == "remove" || key == "comment") continue;
        if (key == "enabled") {
            if (v.is_boolean()) c->setEnabled(v.get<bool>());
            else ctx.diag->error(ctx.file, where, std::string(c->typeName()) + ".enabled", "expected a boolean");
            continue;
        }
        auto it = std::find_if(fl.items.begin(), fl.items.end(), [&](auto& f) { return key == f.first; });
        std::string fieldName = std::string(c->typeName()) + "." + key;
        if (it == fl.items.end()) {
            ctx.diag->error(ctx.file, where, fieldName, "unknown field");
            continue;
        }
        // A later document may set the same field again: its references replace the earlier ones.
        std::erase_if(pending_, [&](const PendingRef& p) { return p.component == c && p.field == key; });
        std::string err;
        // The callback receives references as text, because their targets may not exist yet. Each
        // is queued with its list index and with the template root its path starts from, which is
        // null in a scene. An empty text is not queued, so resolveRefs never touches that slot.
        bool ok = readField(it->second, v, err, [&](int index, const std::string& value) {
            if (!value.empty())
                pending_.push_back({c, key, index, value, ctx.scopeRoot, ctx.file, where});
        });
        if (!ok) ctx.diag->error(ctx.file, where, fieldName, err);
    }
}

GameObject* SceneLoader::resolvePath(const std::string& value, GameObject* scopeRoot,
                                     std::vector<GameObject*>* sceneRoots) {
    // The first character selects the kind of reference: "@ui/Menu" is the template at
    // resources/ui/Menu.json, and for other marks the remainder is an object path.
    if (value.empty()) return nullptr;
    if (value[0] == '@') return resource(value.substr(1), nullptr);
    std::string path = value.substr(1);
    if (scopeRoot) {
        // In a template, paths start below its root, and an empty path or "." means the root
        // itself.
        if (path.empty() || path == ".") return scopeRoot;
        Transform* t = scopeRoot->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    if (!sceneRoots) return nullptr;
    // In a scene the first part names a root object and the remainder is searched below it:
    // Menu/Play splits into Menu and Play, and plain Menu leaves rest empty.
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    for (GameObject* r : *sceneRoots) {
        if (r->isDestroyed() || r->name != first) continue;
        if (rest.empty()) return r;
        // Roots may share a name, so when the path is not found under this one the search goes on
        // to the next.
        if (Transform* t = r->transform().find(rest)) return &t->gameObject();
    }
    return nullptr;
}

void SceneLoader::resolveRefs(std::vector<GameObject*>* sceneRoots, Diagnostics& diag) {
    // Works on a list of its own, because an '@' reference can load a template here, and that load
    // fills and empties pending_ while this loop is running.
    std::vector<PendingRef> work = std::move(pending_);
    pending_.clear();
    for (auto& p : work) {
        if (!p.component->alive()) continue;
        // The slot is found again by field name, and a list index is checked against the present
        // size, so no pointer into a list has to stay valid between loading and this step.
        FieldList fl;
        p.component->fields(fl);
        auto it = std::find_if(fl.items.begin(), fl.items.end(), [&](auto& f) { return p.field == f.first; });
        if (it == fl.items.end()) continue;
        const RefKind* kind = nullptr;
        RefBase* slot = nullptr;
        if (auto* rf = std::get_if<RefField>(&it->second)) {
            kind = rf->kind;
            slot = rf->ref;
        } else if (auto* rl = std::get_if<RefListField>(&it->second)) {
            kind = rl->kind;
            if (p.index < 0 || std::size_t(p.index) >= rl->size(rl->list)) continue;
            slot = &rl->at(rl->list, p.index);
        }
        if (!slot) continue;
        std::string fieldName = std::string(p.component->typeName()) + "." + p.field;
        if (p.index >= 0) {
            fieldName += "[";
            fieldName += std::to_string(p.index);
            fieldName += "]";
        }
        GameObject* target = resolvePath(p.value, p.scopeRoot, sceneRoots);
        if (!target) {
            diag.error(p.file, p.objectPath, fieldName, "dangling reference " + p.value);
            continue;
        }
        // pick takes from the target object what the field can hold; null means the object has no
        // such thing, and the slot is then left as it was.
        Object* picked = kind->pick(target);
        if (!picked) {
            diag.error(p.file, p.objectPath, fieldName,
                       p.value + " has no " + kind->typeName);
            continue;
        }
        slot->reset(picked);
    }
}

// ------------------------------------------------------------------ templates

GameObject* SceneLoader::resource(const std::string& path, Diagnostics* diagIn) {
    // A template is built once and then shared: '@' references to one path point to the same
    // object, whereas buildEntry and template variants copy it.
    auto it = resources_.find(path);
    if (it != resources_.end() && it->second->alive()) return it->second;
    Diagnostics local;
    Diagnostics& diag = diagIn ? *diagIn : local;
    std::string file = resourceFile(path);
    if (file.empty()) {
        if (!diagIn) Log::error("no template at resource path \"" + path + "\"");
        return nullptr;
    }
    // Catches containment in a circle, direct or through others: while a is loading it needs b,
    // and b needs a again. Without this check the recursion would not end.
    if (loadingResources_.count(path)) {
        diag.error(file, "", "template", "contains itself");
        return nullptr;
    }
    json doc;
    if (!readJson(file, doc, diag)) return nullptr;

    loadingResources_.insert(path);
    // References queued by the outer document are put aside, because resolveRefs(nullptr) below
    // works through the whole queue and would report scene paths as dangling. They are put back
    // before returning.
    std::vector<PendingRef> outer = std::move(pending_);
    pending_.clear();
    Ctx ctx;
    ctx.file = file;
    ctx.diag = &diag;
    // The root's default name is the last part of its path.
    json entry = doc;
    // doc is copied into entry so that this default can be added; the name is then there for
    // createObject and for applyEntry.
    if (entry.is_object() && !entry.contains("name")) entry["name"] = fs::path(path).filename().string();
    GameObject* root = nullptr;
    if (entry.is_object() && entry.contains("template")) {
        // A variant of another template: copy it, then change the copy.
        std::string base = entry["template"].is_string() ? entry["template"].get<std::string>() : "";
        std::string why = assetNameProblem("resources", base + ".json");
        GameObject* templ = why.empty() ? resource(base, &diag) : nullptr;
        if (!templ)
            diag.error(file, "", "template",
                       why.empty() ? "no template \"" + base + "\"" : "\"" + base + "\" " + why);
        else {
            root = world_.cloneInactive(templ, nullptr, true);
            ctx.scopeRoot = root;
            // Only the root is marked as own. The copied children are not, so the variant's child
            // entries can match them by name and change them.
            ctx.ownObjects.insert(root);
            applyEntry(root, entry, ctx, false);
        }
    } else if (entry.is_object()) {
        root = world_.createObject(entry["name"].is_string() ? entry["name"].get<std::string>() : path, nullptr,
                                   true);
        ctx.scopeRoot = root;
        ctx.ownObjects.insert(root);
        applyEntry(root, entry, ctx, true);
    } else {
        diag.error(file, "", "", "a template file holds one JSON object");
    }
    // Cached before the references are resolved, so an '@' reference from the template to itself
    // finds it in the cache. Otherwise it would reach the loadingResources_ check and be refused
    // as containing itself.
    if (root) resources_[path] = root;
    resolveRefs(nullptr, diag);
    pending_ = std::move(outer);
    loadingResources_.erase(path);
    // Null when the file holds no object or the template it is based on could not be had. Faults
    // inside the entry are reported, but the root is still returned with whatever was applied.
    return root;
}

// ------------------------------------------------------------------ dump

json SceneLoader::dumpComponent(const Component& c) {
    json out;
    // Under a key no field name can take (a field may well be called "type").
    out["@type"] = c.typeName();
    out["enabled"] = c.enabled();
    FieldList fl;
    // fields() is not const because its list gives write access to the members; here the list is
    // only handed to writeField.
    const_cast<Component&>(c).fields(fl);
    for (auto& [name, f] : fl.items) out[name] = writeField(f);
    return out;
}

// Writes this one object without its children. Position, rotation and scale are local, as
// applyEntry sets them; worldPosition and activeInHierarchy also depend on the parents.
json SceneLoader::dumpObject(const GameObject& o) {
    json out;
    out["path"] = o.path();
    out["name"] = o.name;
    out["tag"] = o.tag();
    out["active"] = o.activeSelf();
    out["activeInHierarchy"] = o.activeInHierarchy();
    const Transform& t = o.transform();
    auto v3 = [](Vec3 v) { return json::array({v.x, v.y, v.z}); };
    out["position"] = v3(t.localPosition());
    out["worldPosition"] = v3(t.position());
    out["rotation"] = v3(t.localEulerAngles());
    out["scale"] = v3(t.localScale());
    json comps = json::array();
    for (auto& c : o.components())
        if (c->alive()) comps.push_back(dumpComponent(*c));
    out["components"] = comps;
    return out;
}

// ------------------------------------------------------------------ checking

int SceneLoader::checkAll(const std::vector<std::string>& assetRoots, const std::string& generatedDir,
                          Diagnostics& diag) {
    // diag may already hold errors from earlier work, so the result counts only the new ones: 3
    // before and 5 after return 2.
    std::size_t before = diag.errors.size();
    WorldConfig cfg;
    cfg.assetRoots = assetRoots;
    cfg.generatedDir = generatedDir;
    cfg.headless = true;
    // Templates first, each in a world of its own, then every scene of the scene list.
    for (const std::string& root : assetRoots) {
        fs::path dir = fs::path(root) / "resources";
        if (!fs::exists(dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.path().extension() != ".json") continue;
            // Turns a file into the path that references use: ui/Menu.json below resources becomes
            // ui/Menu.
            std::string rel = fs::relative(e.path(), dir).replace_extension("").generic_string();
            std::string why;
            if (assetFileIn(root, "resources", rel + ".json", &why).empty()) {
                // A refusal without a reason skips the file silently; one with a reason counts as
                // an error.
                if (!why.empty()) diag.error(e.path().string(), "", "", why + "; not read");
                continue;
            }
            // A new world starts with no cached templates, so each file is built from scratch. A
            // template that several others contain is therefore loaded again in each of their
            // worlds, and a fault in it is reported each time.
            World w(cfg);
            w.setActivationDeferred(true);
            if (GameObject* root = w.loader().resource(rel, &diag))
                for (auto& check : DataChecks::templates()) check(w, *root, e.path().string(), diag);
        }
    }
    std::vector<std::string> scenes;
    {
        World w(cfg);
        scenes = w.sceneList();
        // The list names every scene of the game ahead of its file: one still to be made is noted, not an error.
        std::vector<std::string> unbuilt;
        // A listed scene without a file goes into one log note and not into diag, so it does not
        // raise the returned count.
        for (const std::string& s : scenes)
            if (!w.sceneExists(s)) unbuilt.push_back(s);
        if (!unbuilt.empty()) {
            std::string names;
            for (const std::string& s : unbuilt) names += (names.empty() ? "" : ", ") + s;
            Log::info("note: " + std::to_string(unbuilt.size()) + " listed scenes have no file yet: " + names);
        }
    }
    for (const std::string& s : scenes) {
        World w(cfg);
        std::string file = w.loader().sceneFile(s);
        // Already named in the note above.
        if (file.empty()) continue;
        w.setActivationDeferred(true);
        std::vector<GameObject*> roots;
        // The result is not needed: problems are in diag by now, and the checks run on whatever
        // was built.
        w.loader().buildScene(s, roots, diag);
        for (auto& check : DataChecks::all()) check(w, s, file, diag);
    }
    return int(diag.errors.size() - before);
}

}  // namespace gr
