/*
 * Places pooled list items under their content and reads the geometry the lists work from: an
 * item's position in the view, and vectors taken from the item template without instantiating it.
 */
#include "core/ScrollListParts.h"

#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace hx::scroll_list {

void MoveTo(engine::Component& ioItem, glm::vec2 iPos) {
    engine::Transform& t = *ioItem.GetTransform();
    auto* rt = ioItem.GetComponent<engine::ui::RectTransform>();
    if (rt != nullptr) {
        rt->Layout();
    }
    // Only x and y come from the slot; the item keeps its own depth.
    t.SetLocalPosition({iPos.x, iPos.y, t.LocalPosition().z});
    if (rt != nullptr) {
        rt->Layout();
    }
}

glm::vec3 PositionInView(const engine::ui::RectTransform* iView, const engine::Component& iItem) {
    const glm::vec3 world = iItem.GetTransform()->Position();
    return iView != nullptr ? iView->GetTransform()->InverseTransformPoint(world) : world;
}

glm::vec2 TemplateRectValue(const engine::TemplateField& iTemplate, const char* iName,
                            glm::vec2 iFallback) {
    const engine::TemplateJson* fields = iTemplate.RootFields("RectTransform");
    if (fields == nullptr) {
        return iFallback;
    }
    auto it = fields->find(iName);
    // Only an array of exactly two numbers is taken: [120, 80] gives (120, 80), while [120] or
    // [120, "80"] gives the fallback.
    if (it == fields->end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        return iFallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void SetScrollEnabled(engine::Component& iOwner, bool iOn) {
    if (auto* scroll = iOwner.GetComponent<engine::ui::ScrollRect>()) {
        scroll->SetEnabled(iOn);
    }
}

}  // namespace hx::scroll_list
