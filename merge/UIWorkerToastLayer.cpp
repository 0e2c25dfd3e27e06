/*
 * Hands a limited number of toast slots to incoming worker ids. An event reaches OnTrigger, which
 * takes a free slot and calls Spawn, or queues the id when all are taken; when the toast's time is
 * over, Finish frees the slot and starts the longest waiting id. toastDic tells which slots are
 * taken, shown_ which id each one shows and workmanIdIntList who waits. Whoever calls Spawn must
 * mark the slot as taken first.
 */
#include "merge/UIWorkerToastLayer.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/UIMergeLayer.h"

namespace hx {

void UIWorkerToastLayer::InitUI(const UIDataPtr&) {
    UIMergeLayer::EnsureSprites();
    engine::GameObject& root = *GetGameObject();
    layer_group = BindChild<engine::ui::RectTransform>(root, "layer_group");
}

void UIWorkerToastLayer::RegisterUIEvent() {
    // The slots have to exist before the listener does: with an empty map FirstFree finds nothing,
    // and ids would be queued with no running toast to release them.
    toastDic.clear();
    for (int i = 0; i < intMaxSpawnCount; ++i) {
        toastDic[i] = false;
    }
    EventListenerManager::Instance().AddEventListener(ListenerType::OnWorkerToastTrigger, this,
                                                      [this](const EventArgs& a) {
                                                          // Events whose first argument is missing or not an
                                                          // int are ignored.
                                                          if (!a.empty() && a[0].Is<int>()) {
                                                              OnTrigger(a[0].Get<int>());
                                                          }
                                                      });
}

void UIWorkerToastLayer::OnClose() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

int UIWorkerToastLayer::FirstFree() const {
    // The map is ordered by slot number, so the first free entry is also the lowest slot.
    for (const auto& [slot, taken] : toastDic) {
        if (!taken) {
            return slot;
        }
    }
    return -1;
}

void UIWorkerToastLayer::OnTrigger(int iId) {
    const int slot = FirstFree();
    if (slot < 0) {
        workmanIdIntList.push_back(iId);
        return;
    }
    toastDic[slot] = true;
    Spawn(slot, iId);
}

// With ids 7 and 9 in slots 0 and 2 of five, the result is 7, 0, 9, 0, 0.
std::vector<int> UIWorkerToastLayer::Shown() const {
    std::vector<int> out(static_cast<std::size_t>(intMaxSpawnCount), 0);
    for (const auto& [slot, id] : shown_) {
        if (slot >= 0 && slot < intMaxSpawnCount) {
            out[static_cast<std::size_t>(slot)] = id;
        }
    }
    return out;
}

void UIWorkerToastLayer::Spawn(int iSlot, int iId) {
    shown_[iSlot] = iId;
    engine::GameObject* toast =
        layer_group != nullptr ? pnl_toast.Instantiate(layer_group->GetGameObject()->GetTransform())
                               : nullptr;
    if (toast == nullptr) {
        // Without a template the slot still frees after the toast's time.
        StartRoutine([](UIWorkerToastLayer* self, int slot, float t) -> engine::Routine {
            // The values come in as parameters because those are copied into the coroutine's
            // frame, whereas captures would live in the lambda object, which is gone before the
            // wait ends. With the default times the wait is 0.5 * 2 + 1.5 = 2.5 seconds.
            co_await engine::Seconds{t};
            self->Finish(slot);
        }(this, iSlot, floatMoveTime * 2 + floatHoldTime));
        return;
    }
    toast->SetActive(true);
    engine::Transform& t = toast->GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (engine::Transform* icon = t.Find("img_icon")) {
        if (auto* image = icon->GetGameObject().GetComponent<engine::ui::Image>(); image && row) {
            image->SetSprite(row->Icon);
            image->SetNativeSize();
        }
    }
    if (engine::Transform* coin = t.Find("txt_coin")) {
        if (auto* text = coin->GetGameObject().GetComponent<engine::ui::Text>()) {
            // A worker without a row still gets its toast, with a price of "0" and no new icon.
            std::string coins = NumberUtil::UnitFormat(row ? row->BrickPrice : std::string("0"));
            coins.insert(coins.begin(), '+');
            text->SetText(coins);
        }
    }
    // Slots stack downwards: with the offset of 45, slot 2 sits at y = -90.
    const float y = -static_cast<float>(iSlot * intOffsetY);
    auto* rect = toast->GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr) {
        rect->SetAnchoredPosition({-210.0f, y});
    }
    // Slides in, holds, slides out (the x of the anchored position).
    const auto slide = [rect, &t, y](float iTo, float iSeconds) {
        // The getter and setter run long after this function has returned, so they hold their own
        // copy of the rect pointer.
        return engine::TweenManager::Instance().Vector3(
            [rect] { return glm::vec3(rect->AnchoredPosition(), 0.0f); },
            [rect](glm::vec3 v) { rect->SetAnchoredPosition(glm::vec2(v)); },
            glm::vec3(iTo, y, 0.0f), iSeconds, &t);
    };
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    auto seq = tweens.CreateSequence();
    if (rect != nullptr) {
        seq.Append(slide(0.0f, floatMoveTime));
        seq.AppendInterval(floatHoldTime);
        seq.Append(slide(-210.0f, floatMoveTime));
    } else {
        // Without a rect nothing can slide, but the same total time passes, so the slot is held as
        // long as usual.
        seq.AppendInterval(floatMoveTime * 2 + floatHoldTime);
    }
    engine::Handle<engine::GameObject> handle(toast);
    // The toast is reached through the handle and destroyed only if it still exists. The slot is
    // freed either way, since otherwise it would stay taken for good.
    seq.AppendCallback([this, handle, iSlot] {
        if (engine::GameObject* go = handle.Get()) {
            engine::Destroy(go);
        }
        Finish(iSlot);
    });
    seq.SetTarget(&t);
}

void UIWorkerToastLayer::Finish(int iSlot) {
    toastDic[iSlot] = false;
    shown_.erase(iSlot);
    if (workmanIdIntList.empty()) {
        return;
    }
    const int id = workmanIdIntList.front();
    // The slot was freed above, and while ids are waiting the others are normally taken, so the
    // search usually returns iSlot itself.
    const int slot = FirstFree();
    if (slot < 0) {
        return;
    }
    // The id leaves the queue only once a slot is found for it; the return above keeps it waiting.
    workmanIdIntList.erase(workmanIdIntList.begin());
    toastDic[slot] = true;
    Spawn(slot, id);
}

}  // namespace hx
