/*
 * Turns JSON or a live object tree into new objects in a scene. Text and files end up in FromJson,
 * where CheckNode refuses the document at the first error, so Build can read nodes without
 * checking their form again. Both ways of building first create the objects and components, then
 * settle what may point elsewhere in the tree: Builder queues references as fixups for
 * TreeResolver, while CopyTree records pairs and a map from originals to copies. A
 * Scene::HookBatch spans these passes, and the creation hooks run when it closes.
 */
#include "engine/template/Template.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {
namespace {

bool IsNumberArray(const TemplateJson& j, std::size_t n) {
    if (!j.is_array() || j.size() != n) {
        return false;
    }
    for (const auto& e : j) {
        if (!e.is_number()) {
            return false;
        }
    }
    return true;
}

// Checks one node and its children; false with a message naming the node's path.
bool CheckNode(const TemplateJson& node, const std::string& path, int depth, std::string& error) {
    // The root has depth 0, so a node at depth 64 passes and one at 65 is refused before its
    // children are visited. This also bounds the recursion of Build. Until the name is known to be
    // a string, messages can only give the parent's path.
    if (depth > Template::kMaxDepth) {
        error = path + ": the tree is deeper than " + std::to_string(Template::kMaxDepth);
        return false;
    }
    if (!node.is_object()) {
        error = path + ": an object node must be a JSON object";
        return false;
    }
    if (!node.contains("name") || !node["name"].is_string()) {
        error = path + ": \"name\" (a string) is required";
        return false;
    }
    const std::string here = path.empty() ? node["name"].get<std::string>()
                                          : path + "/" + node["name"].get<std::string>();
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const TemplateJson& v = it.value();
        bool ok = true;
        // Checked above; the empty branch keeps the key from being refused as unknown.
        if (key == "name") {
        } else if (key == "tag") {
            ok = v.is_string();
        } else if (key == "layer") {
            // The type test comes first so that get runs on integers only; layers 0 to 31 pass.
            ok = v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < 32;
        } else if (key == "active") {
            ok = v.is_boolean();
        } else if (key == "position" || key == "scale") {
            ok = IsNumberArray(v, 3);
        } else if (key == "rotation") {
            ok = IsNumberArray(v, 4);
        } else if (key == "components") {
            ok = v.is_array();
            // A value that isn't an array skips this loop and gets the general message below; a
            // bad entry is reported here with its index. Field values aren't looked at: a wrong
            // one is only a warning when the template is instantiated.
            for (std::size_t i = 0; ok && i < v.size(); ++i) {
                const auto& c = v[i];
                ok = c.is_object() && c.contains("type") && c["type"].is_string() &&
                     (!c.contains("fields") || c["fields"].is_object()) &&
                     (!c.contains("enabled") || c["enabled"].is_boolean());
                for (auto ci = c.begin(); ok && ci != c.end(); ++ci) {
                    ok = ci.key() == "type" || ci.key() == "fields" || ci.key() == "enabled";
                }
                if (!ok) {
                    error = here + ": component " + std::to_string(i) +
                            " must be {\"type\": string, \"enabled\"?: bool, \"fields\"?: object}";
                    return false;
                }
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                ok = false;
            } else {
                for (const auto& child : v) {
                    if (!CheckNode(child, here, depth + 1, error)) {
                        return false;
                    }
                }
            }
        } else {
            // Stricter than for component fields, where an unknown name is warned about and
            // ignored: here a misspelled key refuses the whole template.
            error = here + ": unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = here + ": \"" + key + "\" has the wrong form";
            return false;
        }
    }
    return true;
}

// Indexes without checks, relying on CheckNode having found exactly three numbers.
glm::vec3 Vec3(const TemplateJson& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Resolves paths from below the root, so in a tree Tower/Arm the reference to the arm is "Arm",
// without the root's name. An empty path or "." means the root itself.
class TreeResolver : public RefResolver {
  public:
    explicit TreeResolver(GameObject* root) : root_(root) {}
    GameObject* Resolve(std::string_view path) const override {
        GameObject* root = root_.Get();
        if (root == nullptr) {
            return nullptr;
        }
        if (path.empty() || path == ".") {
            return root;
        }
        Transform* t = root->GetTransform().Find(path);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }

  private:
    Handle<GameObject> root_;
};

// One Builder serves the whole recursion, so the fixups of all nodes gather in one ctx. It keeps
// references to the scene and the template's name, which must outlive it.
struct Builder {
    Scene& scene;
    const std::string& templateName;
    FieldContext ctx;

    GameObject* Build(const TemplateJson& node, Transform* parent, const std::string& path) {
        GameObject* o = scene.CreateObject(node["name"].get<std::string>(), parent);
        const std::string here = path.empty() ? o->Name() : path + "/" + o->Name();
        if (node.contains("tag")) {
            o->SetTag(node["tag"].get<std::string>());
        }
        if (node.contains("layer")) {
            o->SetLayer(node["layer"].get<int>());
        }
        Transform& t = o->GetTransform();
        if (node.contains("position")) {
            t.SetLocalPosition(Vec3(node["position"]));
        }
        if (node.contains("rotation")) {
            const auto& r = node["rotation"];  // [x, y, z, w]
            // glm's constructor takes w first while the JSON has it last: [0, 0, 0, 1] becomes
            // quat(1, 0, 0, 0), no rotation.
            t.SetLocalRotation(glm::quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(),
                                         r[2].get<float>()));
        }
        if (node.contains("scale")) {
            t.SetLocalScale(Vec3(node["scale"]));
        }
        if (node.contains("components")) {
            for (const auto& c : node["components"]) {
                const std::string type = c["type"].get<std::string>();
                // Set before the lookup because the error line uses it too. A queued reference
                // takes its own copy, so a late warning still names its component, such as "Tower:
                // Tower/Arm (Spinner)".
                ctx.where = templateName + ": " + here + " (" + type + ")";
                const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(type);
                if (entry == nullptr) {
                    Log::Error("[Template] " + ctx.where +
                               ": no component type of this name is registered; left out");
                    // Only this component is lost; the rest of the node and its children are still
                    // built.
                    continue;
                }
                std::unique_ptr<Component> made = entry->create();
                if (c.contains("enabled")) {
                    made->SetEnabled(c["enabled"].get<bool>());
                }
                Component* added = o->AddComponent(std::move(made));
                if (added != nullptr && c.contains("fields")) {
                    // Goes through `added`, since `made` has given up ownership. A fixup for a
                    // Handle member keeps that member's address, so the component must stay alive
                    // until the fixups have run.
                    entry->apply(*added, c["fields"], ctx);
                }
            }
        }
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                Build(child, &t, here);
            }
        }
        if (node.contains("active")) {
            o->SetActive(node["active"].get<bool>());
        }
        return o;
    }
};

// Builds the copy of one object and its subtree, filling the map; members are copied after the
// whole tree exists so that references inside it can be moved onto the copy.
GameObject* CopyTree(const GameObject& from, Scene& scene, Transform* parent, CloneMap& map,
                     std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject* o = scene.CreateObject(from.Name(), parent);
    // Entered for each copied object, so that the later member copy can move references from the
    // original tree to the new one.
    map.objects[&from] = o;
    o->SetTag(from.Tag());
    o->SetLayer(from.Layer());
    const Transform& source = from.GetTransform();
    Transform& t = o->GetTransform();
    t.SetLocalPosition(source.LocalPosition());
    t.SetLocalRotation(source.LocalRotation());
    t.SetLocalScale(source.LocalScale());
    for (std::size_t i = 0; i < from.ComponentCount(); ++i) {
        Component* c = from.ComponentAt(i);
        // A component that is dead or about to be destroyed gets no copy and no map entry.
        if (c == nullptr || !c->IsAlive() || c->IsDestroyRequested()) {
            continue;
        }
        const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().FindFor(*c);
        if (entry == nullptr) {
            Log::Error("[Template] Instantiate: " + from.Name() +
                       " carries a component of an unregistered type; left out of the copy");
            continue;
        }
        std::unique_ptr<Component> made = entry->create();
        made->SetEnabled(c->IsEnabled());
        // Recorded only when the object took the component. The new instance still has its default
        // members here; the caller copies them once the map is complete.
        if (Component* added = o->AddComponent(std::move(made))) {
            map.components[c] = added;
            pairs.emplace_back(c, added);
        }
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const GameObject& child = source.GetChild(i)->GetGameObject();
        // Skipping a child leaves out its whole subtree.
        if (!child.IsDestroyRequested()) {
            CopyTree(child, scene, &t, map, pairs);
        }
    }
    o->SetActive(from.ActiveSelf());
    return o;
}

}  // namespace

std::optional<Template> Template::FromJson(TemplateJson document, std::string* error) {
    std::string message;
    if (!CheckNode(document, "", 0, message)) {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    }
    // Copied out before the document is moved: within the call below, the order in which the
    // arguments are set up isn't fixed.
    std::string name = document["name"].get<std::string>();
    return Template(std::move(document), std::move(name));
}

std::optional<Template> Template::Parse(std::string_view text, std::string* error) {
    TemplateJson doc;
    if (json::Result parsed = json::JsonText::Parse(text, doc); !parsed) {
        if (error != nullptr) {
            *error = "not valid JSON (" + parsed.error + ")";
        }
        return std::nullopt;
    }
    return FromJson(std::move(doc), error);
}

std::optional<Template> Template::LoadFile(const std::filesystem::path& path, std::string* error) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "cannot open " + path.string();
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Parse reports into a local string so that the file's path can be put in front, and so that
    // the caller may pass no error pointer.
    std::string inner;
    auto t = Parse(text.str(), &inner);
    if (!t && error != nullptr) {
        *error = path.string() + ": " + inner;
    }
    return t;
}

GameObject* Instantiate(const Template& tpl, Scene& scene, Transform* parent) {
    if (parent != nullptr && &parent->GetGameObject().GetScene() != &scene) {
        Log::Error("[Template] Instantiate: the parent is in another scene");
        return nullptr;
    }
    // A Handle outside the block, because the hooks that run at its end may destroy the root; a
    // raw pointer would then dangle.
    Handle<GameObject> root;
    {
        // Declared first, so it is destroyed last, after the fixups have run and the builder and
        // resolver are gone.
        Scene::HookBatch batch(scene);
        Builder builder{scene, tpl.Name(), {}};
        root = builder.Build(tpl.Json(), parent, "");
        batch.SetRoot(root.Get());
        TreeResolver resolver(root.Get());
        // Run after the whole tree exists, so a reference may name an object built later than its
        // owner. Front to back matters: for a property holding references, these were queued
        // before the setter that passes on the finished value.
        for (auto& fixup : builder.ctx.fixups) {
            fixup(resolver);
        }
    }  // the creation hooks run here, over the finished tree
    return root.Get();
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Scene& scene = original.GetScene();
    if (parent != nullptr && &parent->GetGameObject().GetScene() != &scene) {
        Log::Error("[Template] Instantiate: the parent is in another scene");
        return nullptr;
    }
    Handle<GameObject> root;
    {
        Scene::HookBatch batch(scene);
        CloneMap map;
        std::vector<std::pair<Component*, Component*>> pairs;
        root = CopyTree(original, scene, parent, map, pairs);
        batch.SetRoot(root.Get());
        for (auto& [from, to] : pairs) {
            // FindFor is used without a null check because CopyTree pairs only components whose
            // entry it found; the types must stay registered until this loop ends.
            ComponentRegistry::Instance().FindFor(*from)->copy(*from, *to, map);
        }
    }  // the creation hooks run here, over the finished copy
    return root.Get();
}

GameObject* Instantiate(const Template& tpl, Transform* parent) {
    // A parent decides the scene; the current one counts only without a parent.
    Scene* scene = parent != nullptr ? &parent->GetGameObject().GetScene() : Scene::Current();
    if (scene == nullptr) {
        Log::Error("[Template] Instantiate: no scene");
        return nullptr;
    }
    return Instantiate(tpl, *scene, parent);
}

}  // namespace engine
