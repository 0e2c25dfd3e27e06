// A component field that holds an object template of its own (a "prefab" field): written in the
// owner's template as an inline object node in the template format,
//   "ItemPrefab": {"name": "Row", "components": [...], "children": [...]}
// or null for none. The owner instantiates it as often as it needs (a list's rows, a bar's
// stars). A node that is not a valid template is reported like any wrong value and the field
// stays empty.
#pragma once

#include <memory>
#include <optional>

#include "engine/template/Template.h"

namespace engine {

class TemplateField {
  public:
    TemplateField() = default;
    explicit TemplateField(Template tpl) : tpl_(std::make_shared<const Template>(std::move(tpl))) {}

    bool Empty() const { return tpl_ == nullptr; }
    explicit operator bool() const { return tpl_ != nullptr; }
    const Template* Get() const { return tpl_.get(); }
    // The template's root node, for settings read before anything is instantiated (such as
    // a component's fields); nullptr when empty.
    const TemplateJson* Root() const { return tpl_ ? &tpl_->Json() : nullptr; }
    // The fields of the root's first component of the type, or nullptr.
    const TemplateJson* RootFields(std::string_view componentType) const;

    // A new object tree under the parent (in the parent's scene); nullptr when empty.
    GameObject* Instantiate(Transform& parent) const;

  private:
    std::shared_ptr<const Template> tpl_;
};

bool ReadTemplateValue(const TemplateJson& value, TemplateField& out);

}  // namespace engine
