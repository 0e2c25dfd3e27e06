/*
 * Applies a sorting order either to the object's own canvas or to the mesh renderers in its
 * hierarchy. Fixed orders are set in Start, while relative ones wait for the first LateUpdate,
 * which looks up the parent chain for the canvas to count from. hasSet carries that one-time state
 * between the two.
 */
#include "core/UIDepth.h"

#include <functional>
#include <vector>

#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/view/MeshRenderer.h"
#include "net/ServerUtil.h"

namespace hx {

void UIDepth::Start() {
    hasSet = false;
    if (isUI) {
        // The canvas is added here when missing, so LateUpdate later finds it as this object's
        // own.
        auto* canvas = GetGameObject()->GetOrAddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        if (!IsRelative) {
            canvas->SetSortingOrder(order);
        }
    } else if (!IsRelative) {
        SetRendererOrder(order);
    }
}

void UIDepth::SetRendererOrder(int iOrder) {
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        // An inactive object ends the walk on its branch, so renderers on it and below it keep the
        // order they had.
        if (!t.GetGameObject().ActiveInHierarchy()) {
            return;
        }
        for (engine::MeshRenderer* r : t.GetGameObject().GetComponents<engine::MeshRenderer>()) {
            r->SetSortingOrder(iOrder);
        }
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            walk(*t.GetChild(i));
        }
    };
    walk(*GetTransform());
}

void UIDepth::LateUpdate() {
    if (!IsRelative || hasSet) {
        return;
    }
    // Set before the search, so a failed one is reported once and not again each frame.
    hasSet = true;
    // The canvases of the object and its ancestors, inactive ones included, nearest first.
    std::vector<engine::ui::Canvas*> canvases;
    for (engine::Transform* t = GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<engine::ui::Canvas>()) {
            canvases.push_back(c);
        }
    }
    auto* own = GetComponent<engine::ui::Canvas>();
    engine::ui::Canvas* above = nullptr;
    if (!canvases.empty()) {
        // An element's own canvas comes first in the list and is passed over for the next one up,
        // since its order is what is being worked out.
        above = canvases.front() == own && canvases.size() > 1 ? canvases[1] : canvases.front();
    }
    if (above == nullptr) {
        PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
        ServerUtil::LogErrorEvent("3003001", "UIDepth is error :" + GetGameObject()->Name(),
                                  player.UserLevel(), player.GetAccumulateGold(), player.Gem(), 0);
        return;
    }
    // With order 5 under a canvas whose effective order is 100, the target is 105.
    const int target = above->EffectiveSortingOrder() + order;
    if (isUI) {
        if (own != nullptr) {
            own->SetSortingOrder(target);
        }
    } else {
        SetRendererOrder(target);
    }
}

}  // namespace hx
