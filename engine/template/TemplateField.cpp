/*
 * Reads an inline template node into a field and builds objects from it on demand. A Template
 * exists only after FromJson has checked it, so RootFields relies on its form.
 */
#include "engine/template/TemplateField.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

const TemplateJson* TemplateField::RootFields(std::string_view componentType) const {
    const TemplateJson* root = Root();
    if (root == nullptr) {
        return nullptr;
    }
    auto components = root->find("components");
    if (components == root->end()) {
        return nullptr;
    }
    for (const auto& c : *components) {
        // The first component of the type decides: if it has no fields, the result is nullptr even
        // when a later one has some.
        if (c["type"].get<std::string>() == componentType) {
            auto fields = c.find("fields");
            return fields != c.end() && fields->is_object() ? &*fields : nullptr;
        }
    }
    return nullptr;
}

GameObject* TemplateField::Instantiate(Transform& parent) const {
    if (tpl_ == nullptr) {
        return nullptr;
    }
    return engine::Instantiate(*tpl_, parent.GetGameObject().GetScene(), &parent);
}

bool ReadTemplateValue(const TemplateJson& value, TemplateField& out) {
    if (value.is_null()) {
        out = TemplateField();
        return true;
    }
    std::string error;
    std::optional<Template> tpl = Template::FromJson(value, &error);
    if (!tpl) {
        return false;
    }
    // Assigned only after the check succeeded, so a refused node leaves `out` as it was.
    out = TemplateField(std::move(*tpl));
    return true;
}

}  // namespace engine
