// A template (prefab) of an object tree as JSON; the format is in engine/template/README.md.
// A Template is checked when it is read; Instantiate builds the tree in a scene, sets every
// component field and reference, and runs the creation hooks inside the call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/template/FieldReader.h"

namespace engine {

class Template {
  public:
    // Deeper trees are refused (a guard against runaway or hostile files).
    static constexpr int kMaxDepth = 64;

    // nullopt with a message in *error when the document does not have the template's form.
    static std::optional<Template> FromJson(TemplateJson document, std::string* error = nullptr);
    static std::optional<Template> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<Template> LoadFile(const std::filesystem::path& path,
                                            std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    const TemplateJson& Json() const { return root_; }

  private:
    Template(TemplateJson root, std::string name)
        : root_(std::move(root)), name_(std::move(name)) {}
    TemplateJson root_;
    std::string name_;
};

// Builds the template's tree under `parent` (nullptr: a new root object) in the parent's scene,
// or in `scene`. Components of unknown types are left out with an error line. Returns the root
// object, or nullptr when its own creation hooks destroyed it.
GameObject* Instantiate(const Template& tpl, Scene& scene, Transform* parent = nullptr);
// The same in the parent's scene, or in Scene::Current() without a parent (nullptr if none).
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);

// A copy of a live object tree under `parent` (nullptr: a new root object) in the original's
// scene: names, tags, layers, active flags, local placements, children in order, and every
// component of a registered type with the members its Reflect lists (references into the tree
// point into the copy, others stay). The original keeps its state; the copy's creation hooks
// run inside the call over the finished tree. Components of unregistered types are left out
// with an error line.
GameObject* Instantiate(const GameObject& original, Transform* parent);

}  // namespace engine
