// What the two pooled lists (UIRecycleView, ListViewCtrl) share: their items made from an inline
// template under the content, placed in their slots, measured in the viewport and from the
// template's rectangle.
#pragma once

#include <glm/glm.hpp>

#include "core/LoggingBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/RectTransform.h"

namespace hx::scroll_list {

// Puts an item at a local position of its content (laid out before and after, so that its
// rectangle takes the place over as its own).
void MoveTo(engine::Component& ioItem, glm::vec2 iPos);
// The item's position in the viewport's local space (in the world's without a viewport).
glm::vec3 PositionInView(const engine::ui::RectTransform* iView, const engine::Component& iItem);
// A vector of the fields of the template root's rectangle ("sizeDelta", "anchorMin", ...), or
// the fallback when the template does not write it.
glm::vec2 TemplateRectValue(const engine::TemplateField& iTemplate, const char* iName,
                            glm::vec2 iFallback);
// Switches the scroll view on the owner's object on or off.
void SetScrollEnabled(engine::Component& iOwner, bool iOn);

// A new item of the template under the content, shown or hidden; nullptr without a template
// or content, or when the template has no component T (an error line, the object destroyed).
template <class T, class Owner>
T* Instantiate(Owner& iOwner, const engine::TemplateField& iTemplate,
               engine::ui::RectTransform* iContent, bool iVisible) {
    if (iTemplate.Empty() || iContent == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = iTemplate.Instantiate(*iContent->GetTransform());
    if (object == nullptr) {
        return nullptr;
    }
    auto* item = object->template GetComponent<T>();
    if (item == nullptr) {
        LoggingBehaviour::E(&iOwner, "CreateItem():the template {0} has no {1} (Name:{2})",
                            object->Name(), ShortTypeName(typeid(T)),
                            iOwner.GetGameObject()->Name());
        iOwner.GetGameObject()->GetScene().Destroy(object);
        return nullptr;
    }
    object->SetActive(iVisible);
    return item;
}

}  // namespace hx::scroll_list
