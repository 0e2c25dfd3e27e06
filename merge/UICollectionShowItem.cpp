/*
 * Paints a model's renderers grey until its status is Activated, then in the colours recorded from
 * them. Awake and the status setter both gather first and repaint after, so either may run first.
 */
#include "merge/UICollectionShowItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

namespace {

void CollectRenderers(
    engine::Transform& iNode,
    std::vector<std::pair<engine::Handle<engine::MeshRenderer>, glm::vec4>>& ioOut) {
    if (auto* renderer = iNode.GetGameObject().GetComponent<engine::MeshRenderer>()) {
        ioOut.emplace_back(engine::Handle<engine::MeshRenderer>(renderer), renderer->Colour());
    }
    for (std::size_t i = 0; i < iNode.ChildCount(); ++i) {
        if (engine::Transform* child = iNode.GetChild(i)) {
            CollectRenderers(*child, ioOut);
        }
    }
}

}  // namespace

// Alpha passes through unchanged; pure red (1, 0, 0) becomes 0.299 on all three channels.
glm::vec4 UICollectionShowItem::Grey(const glm::vec4& iColour) {
    const float y = 0.299f * iColour.r + 0.587f * iColour.g + 0.114f * iColour.b;
    return glm::vec4(y, y, y, iColour.a);
}

void UICollectionShowItem::Awake() {
    Collect();
    Apply();
}

void UICollectionShowItem::Status(CollectionShowStatus iStatus) {
    _status = iStatus;
    Collect();
    Apply();
}

void UICollectionShowItem::Collect() {
    // The colours are read a single time: a second pass would record the grey already painted as
    // the model's own look.
    if (_collected) {
        return;
    }
    _collected = true;
    CollectRenderers(GetGameObject()->GetTransform(), _normal);
}

void UICollectionShowItem::Apply() {
    for (auto& [renderer, colour] : _normal) {
        if (engine::MeshRenderer* r = renderer.Get()) {
            r->SetColour(_status == CollectionShowStatus::Activated ? colour : Grey(colour));
        }
    }
}

}  // namespace hx
