#pragma once
// Scenes and templates from JSON under the asset roots.
//
// A scene file (scenes/<Name>.json):
//   { "base": "shared/OceanLevel",          optional: a scene part built first
//     "objects": [ <object>, ... ] }
// A template file (resources/<Path>.json) is one <object>, its root.
// An <object>:
//   { "name": "Scripts", "tag": "fish", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//     "template": "Fish/Clown",            optional: start as a copy of that template
//     "components": [ { "type": "GameManager", "enabled": true, "<field>": <value>, ... } ],
//     "children": [ <object>, ... ],
//     "remove": true }                      removes an object or component of a base
// An entry whose name matches an object of the base (or of its template) changes that
// object instead of adding one; component entries change the same-type component.
// Field values: numbers, booleans, texts, [x, y(, z)] vectors, colours as [r, g, b(, a)]
// or "#rrggbb(aa)", arrays, and references: "#path" to an object of this scene
// ("#Canvas/PopupPause"; in a template "#." is its root and "#dau" a child of it),
// "@Path" to a template by resource path, or null.
#include <nlohmann/json.hpp>

#include "platform/FieldJson.hpp"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gr {

class World;
class GameObject;
class Component;

// Objects nested deeper than this in one document are refused before the loader
// recurses into them (kMaxJsonDepth bounds the file itself).
inline constexpr int kMaxObjectDepth = 40;

struct Diagnostics {
    std::vector<std::string> errors;
    bool echoToLog = true;
    // Work a check does once per run however many scenes it sees (for example a folder of files).
    std::set<std::string> doneOnce;
    void error(const std::string& file, const std::string& objectPath, const std::string& field,
               const std::string& message);
    bool ok() const { return errors.empty(); }
};

// Extra rules of the game's own data, run by --check-data on every built scene.
struct DataChecks {
    using SceneCheck = std::function<void(World&, const std::string& scene, const std::string& file, Diagnostics&)>;
    static void add(SceneCheck check);
    static const std::vector<SceneCheck>& all();
    // Rules for every template (resources/), run on its built root.
    using TemplateCheck = std::function<void(World&, GameObject& root, const std::string& file, Diagnostics&)>;
    static void addTemplate(TemplateCheck check);
    static const std::vector<TemplateCheck>& templates();
};

class SceneLoader {
public:
    explicit SceneLoader(World& world);

    // Builds a scene's objects (not yet active); false if the file is missing or not JSON.
    bool buildScene(const std::string& name, std::vector<GameObject*>& roots, Diagnostics& diag);
    // The template root of a resource, built once and kept; nullptr if missing.
    GameObject* resource(const std::string& path, Diagnostics* diag = nullptr);
    std::string sceneFile(const std::string& name) const;
    // Parses a scene file ahead of building it (a broken file is refused before the old
    // scene goes); the next buildScene takes that parse instead of reading the file again.
    bool preread(const std::string& file, std::string& error);
    std::string resourceFile(const std::string& path) const;

    // Validates every scene of the scene list and every template; returns the error count.
    static int checkAll(const std::vector<std::string>& assetRoots, const std::string& generatedDir,
                        Diagnostics& diag);

    // Every object and its components' fields, for --dump.
    static nlohmann::json dumpObject(const GameObject& o);
    static nlohmann::json dumpComponent(const Component& c);

private:
    struct PendingRef {
        Component* component;
        std::string field;
        int index;  // -1: a single reference
        std::string value;
        GameObject* scopeRoot;  // template root, or nullptr for the scene
        std::string file, objectPath;
    };
    struct Ctx {
        std::string file;
        GameObject* scopeRoot = nullptr;  // building a template
        std::vector<GameObject*>* roots = nullptr;  // building a scene
        std::set<GameObject*> ownObjects;  // made by the current document (not mergeable)
        int depth = 0;  // of the entry being applied below the document's top
        Diagnostics* diag = nullptr;
    };

    bool buildSceneDoc(const std::string& name, std::vector<GameObject*>& roots, Diagnostics& diag,
                       std::set<std::string>& visiting);
    GameObject* buildEntry(const nlohmann::json& entry, GameObject* parent, Ctx& ctx);
    void applyEntry(GameObject* obj, const nlohmann::json& entry, Ctx& ctx, bool fresh);
    void loadFields(Component* c, const nlohmann::json& entry, Ctx& ctx, const std::string& objectPath);
    void resolveRefs(std::vector<GameObject*>* sceneRoots, Diagnostics& diag);
    GameObject* resolvePath(const std::string& value, GameObject* scopeRoot, std::vector<GameObject*>* sceneRoots);
    bool readJson(const std::string& file, nlohmann::json& out, Diagnostics& diag);

    World& world_;
    std::vector<PendingRef> pending_;
    std::map<std::string, GameObject*> resources_;
    std::set<std::string> loadingResources_;
    std::string prereadFile_;  // empty: nothing kept
    nlohmann::json preread_;
};

}  // namespace gr
