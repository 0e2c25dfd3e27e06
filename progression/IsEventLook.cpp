/*
 * Chooses between a normal and an event look from BuildingManager's isEventScene flag, read once
 * at start for a colour and on each enable for a sprite.
 */
#include "progression/IsEventLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/view/MeshRenderer.h"
#include "progression/EventViews.h"
#include "world/BuildingManager.h"

namespace hx {

void IsEventMaterial::Start() {
    const glm::vec4& colour = BuildingManager::Instance().isEventScene ? eventMat : normalMat;
    // The mesh renderer wins: on an object with both, the graphic keeps its own colour.
    if (auto* mesh = GetGameObject()->GetComponent<engine::MeshRenderer>()) {
        mesh->SetColour(colour);
    } else if (auto* graphic = GetGameObject()->GetComponent<engine::ui::Graphic>()) {
        graphic->SetColour(colour);
    }
}

void IsEventSprite::OnEnable() {
    // The image found is stored in img, so later enables skip the lookup.
    if (img.Get() == nullptr) {
        if (auto* own = GetGameObject()->GetComponent<engine::ui::Image>()) {
            img = own;
        }
    }
    engine::ui::Image* image = img.Get();
    if (image == nullptr) {
        return;
    }
    const std::string& sprite =
        BuildingManager::Instance().isEventScene ? eventSprite : normalSprite;
    EventViews::EnsureSprite(sprite);
    image->SetSprite(sprite);
    if (bNeedNativeSize) {
        image->SetNativeSize();
    }
}

}  // namespace hx
