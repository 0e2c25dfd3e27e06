/*
 * Runs one token on the merge board: its picture, its box, its effects and its drag. Input does
 * not change the board data of an ordinary token directly; it calls MergeController, and the token
 * then reacts to bus events that name a slot, each token comparing that slot with its own
 * posIndex. state_ decides which input is accepted, and opening_, openScheduled_ and dragging_
 * keep timers and fingers from overlapping. The golden box reuses this base but has its own look,
 * shakes to draw attention and empties its slot itself when tapped. OnInit must supply the layer
 * before a token can be placed or dragged.
 */
#include "merge/PlatformItem.h"

#include <cmath>
#include <functional>
#include <memory>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/UIGoldenBoxLayer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"
#include "merge/UIBuyBtnLayer.h"
#include "merge/UIMergeLayer.h"
#include "platform/QelSdk.h"
#include "world/BuildingManager.h"
#include "world/PanelParticleExtension.h"

namespace hx {

namespace {

// Both parameters are taken by value, so the coroutine owns its copy of the action while it waits
// and the caller's temporary may be gone by then. An action that captures this still relies on the
// token being there when the time is up.
engine::Routine After(float iSeconds, std::function<void()> iAction) {
    co_await engine::Seconds{iSeconds};
    iAction();
}

void Sound(const char* iClip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iClip);
    }
}

template <class T>
T* ChildComponent(engine::GameObject& iRoot, const std::string& iPath) {
    engine::Transform* child = iRoot.GetTransform().Find(iPath);
    return child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
}

void SetChildActive(engine::GameObject& iRoot, const std::string& iPath, bool iActive) {
    if (engine::Transform* child = iRoot.GetTransform().Find(iPath)) {
        child->GetGameObject().SetActive(iActive);
    }
}

// The finger rounded to whole pixels, halves to the even neighbour.
glm::vec2 RoundedFinger(glm::vec2 iScreen) {
    // In the default rounding mode 10.5 becomes 10 and 11.5 becomes 12.
    return {std::nearbyint(iScreen.x), std::nearbyint(iScreen.y)};
}

bool InEventScene() {
    return BuildingManager::Instance().isEventScene;
}

}  // namespace

void PlatformItem::Awake() {
    engine::GameObject& go = *GetGameObject();
    img_item = ChildComponent<engine::ui::Image>(go, "img_item");
    img_box = ChildComponent<engine::ui::Image>(go, "img_box");
    txt_level = ChildComponent<engine::ui::Text>(go, "txt_level");
    SetChildActive(go, "Effect_Checkbox", false);
    SetChildActive(go, "Effect_Merge", false);
    if (txt_level != nullptr) {
        txt_level->GetGameObject()->SetActive(false);
    }
}

void PlatformItem::OnDestroy() {
    OnBeforeDestroy();
    // The shadow hangs under the token's parent, not under the token, so it would stay on the
    // board if the token were destroyed in the middle of a drag.
    if (engine::GameObject* shadow = shadowGO.Get()) {
        engine::Destroy(shadow);
    }
}

// Also for a token that never woke (made while the board was hidden): its listeners and
// tweens were set up by OnInit and must not outlive it.
void PlatformItem::OnDetach() {
    EventListenerManager::Instance().RemoveEventListener(this);
    engine::TweenManager::Instance().KillTarget(&GetGameObject()->GetTransform());
}

void PlatformItem::OnInit(int iIndex, int iItemId, PlatformUnitState iState, UIMergeLayer* iLayer,
                          PlatformItem* iFather) {
    // With a father given, this token works on the father's images and text instead of children of
    // its own.
    if (iFather != nullptr) {
        img_box = iFather->img_box;
        img_item = iFather->img_item;
        txt_level = iFather->txt_level;
    }
    opening_ = false;
    // The layer is set first because InitProperty places the token through it. ChangeState is
    // forced, since state_ may already equal iState while the images have not been set up to
    // match.
    _mergeLayer = iLayer;
    ChangeState(iState, true);
    InitProperty(iIndex, iItemId);
    auto& bus = EventListenerManager::Instance();
    // The arguments are the from slot, the to slot, then optionally the merged item and the item
    // it was made from. With (3, 7, 12, 11) the token in slot 3 is destroyed and the one in slot 7
    // becomes item 12, with the halves of item 11 shown closing. With (3, 7), or a merged value of
    // -1, the tokens in 3 and 7 trade places; an empty target slot has no token to answer, so only
    // the dragged one moves.
    bus.AddEventListener(ListenerType::OnMergeItem, this, [this](const EventArgs& a) {
        if (a.size() < 2 || !a[0].Is<int>() || !a[1].Is<int>()) {
            return;
        }
        const int from = a[0].Get<int>();
        const int to = a[1].Get<int>();
        const int merged = a.size() > 2 && a[2].Is<int>() ? a[2].Get<int>() : -1;
        const int origin = a.size() > 3 && a[3].Is<int>() ? a[3].Get<int>() : -1;
        if (a.size() > 2 && merged != -1) {
            if (posIndex == from) {
                engine::Destroy(GetGameObject());
            } else if (posIndex == to) {
                InitProperty(to, merged);
                UpdatePos();
                StartRoutine(After(0.3f, [] { Sound("Audio/merge_worker"); }));
                ShowMergeAniamtion(merged, origin);
                EventListenerManager::Instance().Trigger(ListenerType::OnGuideMerge);
            }
            return;
        }
        // A swap or a drop on the own slot: the two widgets trade slots (once each).
        if (posIndex == from) {
            Sound("Audio/exchange_worker");
            posIndex = to;
            UpdatePos();
        } else if (posIndex == to) {
            posIndex = from;
            UpdatePos();
        }
    });
    // Carries the slot and whether the item is being placed (true) or taken back (false).
    bus.AddEventListener(ListenerType::OnUseItem, this, [this](const EventArgs& a) {
        if (a.size() >= 2 && a[0].Is<int>() && a[0].Get<int>() == posIndex && a[1].Is<bool>()) {
            Use(a[1].Get<bool>());
        }
    });
    bus.AddEventListener(ListenerType::OnOpenBoxItem, this, [this](const EventArgs& a) {
        // A box that is already opening ignores a repeat, which would otherwise start a second
        // swell and a second ShowIdle.
        if (a.empty() || !a[0].Is<int>() || a[0].Get<int>() != posIndex || opening_) {
            return;
        }
        Sound("Audio/box_open");
        opening_ = true;
        // The opening animation: the box swells and fades while it opens.
        if (img_box != nullptr) {
            engine::Transform& box = img_box->GetGameObject()->GetTransform();
            engine::TweenManager::Instance().Vector3([&box] { return box.LocalScale(); },
                                                     [&box](glm::vec3 v) { box.SetLocalScale(v); },
                                                     glm::vec3(1.25f), kOpenTime, &box);
        }
        StartRoutine(After(kOpenTime, [this] { ShowIdle(); }));
    });
    bus.AddEventListener(ListenerType::OnDestroyItem, this, [this](const EventArgs& a) {
        if (!a.empty() && a[0].Is<int>() && a[0].Get<int>() == posIndex) {
            // The effect is sent before the token goes, while posIndex and the layer pointer can
            // still be read from it.
            ShowRecycleEffect();
            engine::Destroy(GetGameObject());
        }
    });
}

// Slot, id and position are set before the config lookup, so a token with an unknown id still sits
// in its slot and answers events; it merely keeps the picture it had.
void PlatformItem::InitProperty(int iIndex, int iItemId) {
    posIndex = iIndex;
    itemId = iItemId;
    UpdatePos();
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iItemId);
    if (row == nullptr) {
        GameLog::Error("PlatformItem", "AddMergeExpForSpecialWorker workId is out of range : " +
                                           std::to_string(iItemId));
        return;
    }
    if (img_item != nullptr) {
        img_item->SetSprite(row->Icon);
        // The native size comes from the sprite, so it has to be taken after the sprite is set.
        img_item->SetNativeSize();
    }
}

// Sets the images for the new state and records it last. A repeat of the current state does
// nothing unless forced, which also keeps a box from restarting its timer. Merging changes only
// the recorded state and leaves the images alone.
void PlatformItem::ChangeState(PlatformUnitState iState, bool iForce) {
    if (iState == state_ && !iForce) {
        return;
    }
    auto show = [](engine::ui::Image* i, bool on) {
        if (i != nullptr) {
            i->GetGameObject()->SetActive(on);
        }
    };
    switch (iState) {
        case PlatformUnitState::Used:
            if (img_item != nullptr) {
                img_item->SetColour(useColor);
            }
            SetChildActive(*GetGameObject(), "Effect_Merge", false);
            show(img_item, true);
            show(img_box, false);
            break;
        case PlatformUnitState::InBox:
            show(img_item, false);
            show(img_box, true);
            // Drops a timer still pending from an earlier forced call, so that one box has one
            // automatic opening ahead of it.
            CancelOpen();
            openScheduled_ = true;
            openWait_ = StartRoutine(After(boxDelta, [this] {
                // Cleared before OpenBox, because OpenBox calls CancelOpen, which would otherwise
                // stop the very routine that is running this action.
                openScheduled_ = false;
                OpenBox();
            }));
            break;
        case PlatformUnitState::Merging:
            break;
        default:
            if (img_item != nullptr) {
                img_item->SetColour(glm::vec4(1.0f));
            }
            show(img_item, true);
            show(img_box, false);
            break;
    }
    state_ = iState;
}

// Showing works only in the InBox state, so a caller may switch boxes on for the whole board
// without covering open tokens; hiding works in every state.
void PlatformItem::SetBoxVisiable(bool iValue) {
    if (img_box != nullptr) {
        img_box->GetGameObject()->SetActive(iValue && state_ == PlatformUnitState::InBox);
    }
}

void PlatformItem::ChangeBoxIcon(const std::string& iSprite) {
    if (img_box != nullptr) {
        img_box->SetSprite(iSprite);
    }
}

void PlatformItem::UpdatePos() {
    if (_mergeLayer == nullptr) {
        return;
    }
    // The position is worked out afresh from posIndex, so calling this after changing posIndex
    // moves the token, and calling it after a drag sends it home.
    UIMergeLayer::PlaceAtScreen(*GetGameObject(), _mergeLayer->GetGridPosById(posIndex));
}

// False returns the token to Idle without an effect; true plays the firework at the slot and dims
// the token as Used.
void PlatformItem::Use(bool iPlaced) {
    if (!iPlaced) {
        ChangeState(PlatformUnitState::Idle);
        return;
    }
    // The drop's firework over the slot, gone after its second.
    auto record = std::make_shared<PanelParticleEffData>();
    record->EffectKey = "Effect_Firework";
    record->TargetPanelName = UIMergeLayer::NAME;
    record->EffectType = PanelParticleEffType::Animation;
    record->EffectParam = {GetGameObject()->GetTransform().Position() + glm::vec3(0.2f, 0.7f, 0.0f),
                           1.0f};
    record->CallBack = [](engine::GameObject* effect) {
        if (effect != nullptr) {
            engine::Destroy(effect);
        }
    };
    EventListenerManager::Instance().Trigger(PanelParticleExtension::EventName, {record});
    ChangeState(PlatformUnitState::Used);
}

// The flag tells whether openWait_ still refers to a waiting routine, so calling this with nothing
// scheduled is harmless.
void PlatformItem::CancelOpen() {
    if (openScheduled_) {
        StopRoutine(openWait_);
        openScheduled_ = false;
    }
}

// Reached from the timer and from a tap. A tap cancels the timer, so the box is not asked to open
// twice. This only makes the request; the swelling starts in the OnOpenBoxItem listener, which
// sets opening_.
void PlatformItem::OpenBox() {
    CancelOpen();
    if (opening_) {
        return;
    }
    MergeController::OpenBoxItem(posIndex);
}

// Ends the opening: the box goes back from its 1.25 scale to 1, so a later use of the same image
// starts at normal size, and the Idle state swaps the box for the picture.
void PlatformItem::ShowIdle() {
    opening_ = false;
    if (img_box != nullptr) {
        img_box->GetGameObject()->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    ChangeState(PlatformUnitState::Idle);
    EventListenerManager::Instance().Trigger("OnOpenBoxAni");
}

// Undoes the hiding done by ShowMergeAniamtion; without it the token would stay invisible after a
// merge.
void PlatformItem::hideMergeEffect() {
    SetChildActive(*GetGameObject(), "Effect_Merge", false);
    if (img_item != nullptr) {
        img_item->GetGameObject()->SetActive(true);
    }
}

void PlatformItem::ShowMergeAniamtion(int iTarget, int iOrigin) {
    // The merge event gives -1 for an origin it does not carry; the token then shows its new
    // picture at once, with neither the clip nor the trail.
    if (iTarget < 0 || iOrigin < 0) {
        return;
    }
    engine::GameObject& go = *GetGameObject();
    auto target = EntityData_ManCfgMgr::Instance().GetDataByID(iTarget);
    auto origin = EntityData_ManCfgMgr::Instance().GetDataByID(iOrigin);
    for (const char* half : {"Effect_Merge/merge_ani/img_l", "Effect_Merge/merge_ani/img_r"}) {
        // Both halves show the item that was merged, while the middle image below shows the
        // result. A missing config row leaves the image's sprite as it is.
        if (auto* image = ChildComponent<engine::ui::Image>(go, half); image && origin) {
            image->SetSprite(origin->Icon);
            image->SetNativeSize();
        }
    }
    if (auto* image = ChildComponent<engine::ui::Image>(go, "Effect_Merge/merge_ani/img_m");
        image && target) {
        image->SetSprite(target->Icon);
        image->SetNativeSize();
    }
    // The clip "merge_ani": the halves meet in the middle, then the new token grows.
    if (engine::Transform* l = go.GetTransform().Find("Effect_Merge/merge_ani/img_l")) {
        if (auto* rect = l->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            // Set on each run, because the last merge left the halves at 0. They start 70 to
            // either side and meet in the first half of the clip.
            rect->SetAnchoredPosition({-70.0f, 0.0f});
        }
        UIMergeLayer::MoveAnchored(l->GetGameObject(), {0.0f, 0.0f}, kMergeClipTime * 0.5f);
    }
    if (engine::Transform* r = go.GetTransform().Find("Effect_Merge/merge_ani/img_r")) {
        if (auto* rect = r->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition({70.0f, 0.0f});
        }
        UIMergeLayer::MoveAnchored(r->GetGameObject(), {0.0f, 0.0f}, kMergeClipTime * 0.5f);
    }
    // The real picture is hidden while the clip plays, or it would show the new item before the
    // halves have met.
    if (img_item != nullptr) {
        img_item->GetGameObject()->SetActive(false);
    }
    SetChildActive(go, "Effect_Merge", true);
    // Two separate timers: one puts the picture back, the other sends off the trail when the
    // clip's time is over.
    StartRoutine(After(kMergeEffectTime, [this] { hideMergeEffect(); }));
    StartRoutine(After(kMergeClipTime, [this] { ShowTrail(); }));
}

void PlatformItem::ShowTrail() {
    auto record = std::make_shared<PanelParticleEffData>();
    record->EffectKey = "Effect_Power";
    record->TargetPanelName = "UIBuyBtnLayer";
    record->EffectType = PanelParticleEffType::Move;
    // Starts at the picture when there is one, otherwise at the token itself.
    const glm::vec3 from = img_item != nullptr
                               ? img_item->GetGameObject()->GetTransform().Position()
                               : GetGameObject()->GetTransform().Position();
    record->EffectParam = {from, std::string("ani/btn_buy/layer_guest/img_guestProgress"), 10.0f};
    // The "open" child stays hidden during the flight and is switched on when the effect arrives.
    record->StartCall = [](engine::GameObject* effect) {
        if (effect != nullptr) {
            SetChildActive(*effect, "open", false);
        }
    };
    record->CallBack = [](engine::GameObject* effect) {
        if (effect == nullptr) {
            return;
        }
        GameLog::Info("PlatformItem", "After Panel Particle");
        SetChildActive(*effect, "open", true);
        // It goes once the shown child has played (0.3 s, then its own 0.3 s).
        engine::Handle<engine::GameObject> handle(effect);
        WaitTimeManager::WaitTime(0.6f, [handle] {
            if (engine::GameObject* go = handle.Get()) {
                engine::Destroy(go);
            }
        });
    };
    EventListenerManager::Instance().Trigger(PanelParticleExtension::EventName, {record});
}

void PlatformItem::ShowRecycleEffect() {
    auto record = std::make_shared<PanelParticleEffData>();
    record->EffectKey = "Effect_Recover";
    record->TargetPanelName = "UIBuyBtnLayer";
    record->EffectType = PanelParticleEffType::Animation;
    record->EffectParam = {std::string("ani/btn_buy/recycleEffPos"), 1.0f};
    // The callback captures the layer pointer and not this, because the token is destroyed right
    // after the trigger. The pointer is only compared with the panel that UIMgr finds now; if the
    // board was closed or replaced meanwhile, it is never followed.
    UIMergeLayer* layer = _mergeLayer;
    record->StartCall = [layer](engine::GameObject*) {
        if (auto* board = UIMgr::GetPanel<UIMergeLayer>(); board != nullptr && board == layer) {
            board->SetDestroyPlatformShow(true);
        }
        if (auto* buy = UIMgr::GetPanel<UIBuyBtnLayer>()) {
            buy->FadeIn();
        }
    };
    record->CallBack = [](engine::GameObject* effect) {
        if (effect != nullptr) {
            engine::Destroy(effect);
        }
    };
    EventListenerManager::Instance().Trigger(PanelParticleExtension::EventName, {record});
}

// ---------------------------------------------------------------------------------------------
// Input

void PlatformItem::OnPointerClick(engine::ui::PointerEventData&) {
    // A click that arrives during a drag must not open or recall the token. Otherwise a boxed
    // token opens, a Used one is called back, and the other states ignore the tap.
    if (dragging_) {
        return;
    }
    if (state_ == PlatformUnitState::InBox) {
        OpenBox();
    } else if (state_ == PlatformUnitState::Used) {
        MergeController::UseItem(posIndex, false);
        QelSdk::logEvent("recall_click");
    }
}

void PlatformItem::FollowFinger(glm::vec2 iScreen) {
    UIMergeLayer::PlaceAtScreen(*GetGameObject(), iScreen + glm::vec2(m_offset));
}

void PlatformItem::OnBeginDrag(engine::ui::PointerEventData& iData) {
    if (dragging_) {
        return;  // a second finger on the same token
    }
    // Dragging a token that is in use calls it back first. The explicit change to Idle lets the
    // drag go on in this same call; if the OnUseItem listener has already made it, this one does
    // nothing.
    if (state_ == PlatformUnitState::Used) {
        MergeController::UseItem(posIndex, false);
        ChangeState(PlatformUnitState::Idle);
    }
    // Boxed and merging tokens stop here, before any drag state has been set.
    if (state_ != PlatformUnitState::Idle || _mergeLayer == nullptr) {
        return;
    }
    dragging_ = true;
    // Remembered so that OnDrag and OnEndDrag follow this finger and ignore others.
    dragPointer_ = iData.pointerId;
    _mergeLayer->OnMoveStart();
    engine::Transform& me = GetGameObject()->GetTransform();
    // Saved before the token is moved to the end of its siblings, where it draws above them;
    // OnEndDrag uses it to restore the order.
    siblingIndex = me.SiblingIndex();
    me.SetAsLastSibling();
    // The shadow: a dimmed copy of the picture left in the slot, behind everything else.
    if (img_item != nullptr && me.Parent() != nullptr) {
        engine::GameObject* shadow = GetGameObject()->GetScene().CreateObject("shadow");
        shadow->GetTransform().SetParent(me.Parent(), false);
        auto* rect = shadow->AddComponent<engine::ui::RectTransform>();
        auto* source = img_item->GetGameObject()->GetComponent<engine::ui::RectTransform>();
        if (source != nullptr) {
            rect->SetSizeDelta(source->Size());
        }
        auto* image = shadow->AddComponent<engine::ui::Image>();
        image->SetSprite(img_item->SpriteName());
        image->SetColour(useColor);
        // Keeps the shadow from catching pointer events meant for the tokens around it.
        image->SetRaycastTarget(false);
        shadow->GetTransform().SetLocalScale(
            img_item->GetGameObject()->GetTransform().LocalScale());
        UIMergeLayer::PlaceAtScreen(*shadow, _mergeLayer->GetGridPosById(posIndex));
        shadow->GetTransform().SetAsFirstSibling();
        shadowGO = engine::Handle<engine::GameObject>(shadow);
    }
    // Moves the token to the finger at once instead of waiting for the first OnDrag.
    FollowFinger(iData.position);
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    // Without board data the drag still goes on; it only lacks the partner highlight.
    if (board == nullptr) {
        GameLog::Error("PlatformItem", "OnBeginDrag():没有合成区信息!!");
        return;
    }
    _mergeLayer->HighlightPartners(this, *board);
    _mergeLayer->SetDestroyPlatformShow(false);
}

void PlatformItem::OnDrag(engine::ui::PointerEventData& iData) {
    // If the state changes during the drag, the token stops following the finger, and OnEndDrag
    // then cleans up without dropping it anywhere.
    if (!dragging_ || iData.pointerId != dragPointer_ || state_ != PlatformUnitState::Idle) {
        return;
    }
    FollowFinger(iData.position);
    if (_mergeLayer != nullptr) {
        _mergeLayer->SetCanDestroyEff(!_mergeLayer->OverTrash(RoundedFinger(iData.position)));
    }
}

// Ends the drag in a fixed order: clear the drag state and the shadow, try the slot, the island
// and the trash in turn, then put a surviving token back. The three targets are separate tests,
// each made with the finger position taken at the start, and the alive check stands before the
// later ones because an earlier step may have destroyed the token.
void PlatformItem::OnEndDrag(engine::ui::PointerEventData& iData) {
    if (!dragging_ || iData.pointerId != dragPointer_) {
        return;
    }
    dragging_ = false;
    dragPointer_ = -1;
    UIMergeLayer* layer = _mergeLayer;
    if (layer == nullptr) {
        return;
    }
    layer->OnMoveEnd();
    layer->SetCanDestroyEff(true);
    if (engine::GameObject* shadow = shadowGO.Get()) {
        engine::Destroy(shadow);
    }
    shadowGO = {};
    if (state_ != PlatformUnitState::Idle) {
        return;
    }
    const glm::vec2 finger = RoundedFinger(iData.position);
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        GameLog::Error("PlatformItem", "OnEndDrag():没有合成区信息!!");
        return;
    }
    // This widget may be destroyed by a merge below: keep what is needed after it.
    engine::Handle<engine::GameObject> self(GetGameObject());
    const auto alive = [&self] {
        // Both tests are needed, since an object whose destruction has been requested may still be
        // found through its handle.
        return self.Get() != nullptr && !self.Get()->IsDestroyRequested();
    };
    // Copied because a swap inside MergeItem rewrites posIndex through the event listener; the
    // later calls keep using the slot where the drag began.
    const int index = posIndex;
    const int id = itemId;
    bool recycled = false;
    const int slot = layer->SlotAt(finger);
    // A negative slot means the finger is over no slot, so no merge or swap is tried.
    if (slot >= 0) {
        MergeController::MergeItem(index, slot);
    }
    if (alive() && layer->OverIsland(finger)) {
        // Once the build is finished the token is not used up: the player sees a tip and the token
        // goes back to the board.
        if (GameDataManager::Instance().GetGameData().isFinishedBuild) {
            UIHelp::ShowTip(PopTipsType::BuildingFinished, std::nullopt, -30.0f);
        } else {
            EventListenerManager::Instance().Trigger(ListenerType::OnWorkerToastTrigger, {id});
            MergeController::UseItem(index, true, iData.position);
            EventListenerManager::Instance().Trigger(ListenerType::OnGuideUseItem);
            QelSdk::logEvent("drag_on");
        }
    }
    if (alive() && layer->OverTrash(finger)) {
        Sound("Audio/recycle");
        recycled = true;
        MergeController::RecycleItem(index);
        QelSdk::logEvent("recycle");
    }
    if (alive()) {
        // UpdatePos reads the current posIndex. After a swap from slot 3 to slot 7 the token
        // settles in 7; after a drop on nothing posIndex is still 3 and it returns there.
        GetGameObject()->GetTransform().SetSiblingIndex(siblingIndex);
        UpdatePos();
    }
    layer->ClearPartners();
    // After a recycle this call is left to the start of the recycle effect, which makes it from
    // ShowRecycleEffect.
    if (!recycled) {
        layer->SetDestroyPlatformShow(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The golden box

void PlatformBoxItem::OnInit(int iIndex, int iItemId, PlatformUnitState iState,
                             UIMergeLayer* iLayer, PlatformItem* iFather) {
    PlatformItem::OnInit(iIndex, iItemId, iState, iLayer, iFather);
    // The base schedules an automatic opening when the state is InBox; the golden box has to wait
    // for a tap, so that timer is dropped at once.
    CancelOpen();
}

// Uses one fixed sprite and looks up no config row, so the item id need not exist in the config.
// The ordinary picture stays hidden and the box image carries the look, the glow and the shake.
void PlatformBoxItem::InitProperty(int iIndex, int iItemId) {
    posIndex = iIndex;
    itemId = iItemId;
    UpdatePos();
    if (img_item != nullptr) {
        img_item->SetSprite("Texture/goldenBox");
        img_item->GetGameObject()->SetActive(false);
    }
    if (img_box != nullptr) {
        img_box->SetSprite("Texture/goldenBox");
        img_box->SetColour(glm::vec4(1.0f));
        img_box->SetNativeSize();
    }
    if (txt_level != nullptr) {
        txt_level->GetGameObject()->SetActive(false);
    }
    if (_mergeLayer != nullptr && img_box != nullptr) {
        _mergeLayer->AttachGoldenGlow(img_box->GetGameObject()->GetTransform());
    }
    StartShake();
}

void PlatformBoxItem::StartShake() {
    if (img_box == nullptr) {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // The id is one fixed string, so starting a shake ends the earlier one under that name, even
    // one that belongs to another box. The scale is then reset, in case it was left changed.
    tweens.Kill("GoldenBoxShake");
    engine::Transform& box = img_box->GetGameObject()->GetTransform();
    box.SetLocalScale(glm::vec3(1.0f));
    auto seq = tweens.CreateSequence();
    const auto tilt = [&box](float degrees) {
        return engine::TweenManager::Instance().Rotate(&box, glm::vec3(0.0f, 0.0f, degrees), 0.15f);
    };
    // Part of the sequence, so each round begins from -7 degrees.
    seq.AppendCallback([&box] {
        box.SetRotation(engine::TweenManager::EulerRotation(glm::vec3(0.0f, 0.0f, -7.0f)));
    });
    // Even steps tilt to 7 and odd ones to -7, so the tenth ends at -7 and the tilt after the loop
    // brings the box level. That is 11 tilts of 0.15 s, or 1.65 s of shaking, followed by a 10 s
    // rest.
    for (int i = 0; i < 10; ++i) {
        seq.Append(tilt(i % 2 == 0 ? 7.0f : -7.0f).SetEase(engine::Ease::InOutSine));
    }
    seq.Append(tilt(0.0f));
    seq.AppendInterval(10.0f);
    seq.SetLoops(-1).SetId("GoldenBoxShake").SetTarget(&box);
}

// Replaces the base click, so a golden box never goes through OpenBox. The slot is emptied in the
// board data right away, while the widget stays until the reward panel closes. If there is no
// board data an error is logged and the panel opens all the same.
void PlatformBoxItem::OnPointerClick(engine::ui::PointerEventData&) {
    if (taken_) {
        return;  // a second tap while the reward panel opens
    }
    taken_ = true;
    const bool event = InEventScene();
    QelSdk::logEvent(event ? "event_free_delivery_click" : "free_delivery_click");
    Sound("Audio/click_btn");
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        GameLog::Error("PlatformBoxItem", "RemoveData():没有合成区信息!!");
    } else if (posIndex >= 0 && posIndex < static_cast<int>(board->unitInfoList.size())) {
        PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(posIndex)];
        slot.State = PlatformUnitState::Idle;
        slot.ItemId = -1;
    }
    QelSdk::logEvent(event ? "event_vip_bonus_click" : "vip_bonus_click");
    auto data = std::make_shared<UIGoldenBoxLayerData>();
    engine::Handle<engine::GameObject> self(GetGameObject());
    // Runs when the panel closes. The event is sent even if the widget has gone by then; the
    // handle guards only the destroying.
    data->onCloseCall = [self] {
        EventListenerManager::Instance().Trigger(ListenerType::OnClickGoldenBox);
        if (engine::GameObject* go = self.Get()) {
            engine::Destroy(go);
        }
    };
    UIMgr::OpenPanel(UIGoldenBoxLayer::NAME, data, PanelLevel::Common);
}

}  // namespace hx
