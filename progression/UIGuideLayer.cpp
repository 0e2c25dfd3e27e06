/*
 * Points the player at a place on the screen, or blocks the screen, for one tutorial step. InitUI
 * binds the parts and copies the marker set; each OnOpen then shows the group of the given type,
 * places it from the row's param and listens for the row's end event. Click and drag share
 * GetGuidePos, which turns a param into a position, and MoveTo, which applies it in the right
 * space. When the end event arrives and GuideManager reports the group clear, check() closes the
 * panel; isClose then tells CheckGuideStepEnd that the step is over.
 */
#include "progression/UIGuideLayer.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "progression/GuideManager.h"
#include "progression/IGuideFriendView.h"
#include "world/CameraUtil.h"
#include "world/TemplateAsset.h"

namespace hx {

namespace {

constexpr const char* kRankPanel = "UIRankLayer";
// Used when the param names no marker, as with "x:y" params, so there is no rect to take a size
// from.
constexpr glm::vec2 kDefaultCutOut{120.0f, 120.0f};
constexpr glm::vec2 kBigCutOut{180.0f, 180.0f};

// A tap on a mask ends there: it only asks whether the group is clear and drops the answer.
class GuideMaskTap : public engine::Component, public engine::ui::IPointerClickHandler {
  public:
    void OnPointerClick(engine::ui::PointerEventData&) override {
        static_cast<void>(GuideManager::Instance().HasCurStepClear());
    }
};

// Splits at every colon and keeps empty pieces: "a:b" gives "a" and "b", and an empty param gives
// one empty piece. The result therefore has at least one element, and callers read the first
// without checking.
std::vector<std::string> SplitParam(const std::string& iParam) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = iParam.find(':', start);
        pieces.push_back(
            iParam.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return pieces;
        }
        start = at + 1;
    }
}

// A whole decimal number, as a float ("12", "-3.5"); nothing for any other text.
std::optional<float> Decimal(const std::string& iText) {
    if (iText.empty()) {
        return std::nullopt;
    }
    std::size_t used = 0;
    try {
        // stof stops at the first character it cannot use and reports how many it read, so "12px"
        // is refused by the length check. It also accepts "inf" and "nan", which isfinite refuses;
        // text without a number, or one out of range, makes it throw.
        const float v = std::stof(iText, &used);
        if (used != iText.size() || !std::isfinite(v)) {
            return std::nullopt;
        }
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

template <class T>
T* ComponentAt(engine::Transform* iAt) {
    return iAt != nullptr ? iAt->GetGameObject().GetComponent<T>() : nullptr;
}

// Changes only the alpha and keeps the colour; a null graphic is ignored.
void SetAlpha(engine::ui::Graphic* iGraphic, float iAlpha) {
    if (iGraphic != nullptr) {
        glm::vec4 c = iGraphic->Colour();
        c.a = iAlpha;
        iGraphic->SetColour(c);
    }
}

// Fades a graphic to an alpha after a delay; tied to the graphic's object.
engine::TweenHandle FadeTo(engine::ui::Graphic& iGraphic, float iAlpha, float iSeconds,
                           float iDelay) {
    // The lambdas hold a handle instead of the reference, because the tween runs on later frames
    // and the graphic may be gone by then. Passing its object as the target is what lets
    // KillTweens find the fade.
    engine::Handle<engine::ui::Graphic> g(&iGraphic);
    auto tween = engine::TweenManager::Instance().Float([g] { return g ? g->Colour().a : 1.0f; },
                                                        [g](float a) { SetAlpha(g.Get(), a); },
                                                        iAlpha, iSeconds, iGraphic.GetGameObject());
    tween.SetDelay(iDelay);
    return tween;
}

}  // namespace

void UIGuideLayer::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("Guide", "Texture/Guide/hand");
    engine::Transform& self = GetGameObject()->GetTransform();
    step_click = self.Find("step_click");
    mask_click = ComponentAt<engine::ui::RectTransform>(self.Find("step_click/mask_click"));
    img_maskclick =
        ComponentAt<engine::ui::Image>(self.Find("step_click/mask_click/img_maskclick"));
    hand = self.Find("step_click/hand");
    step_drag = self.Find("step_drag");
    mask_drag = self.Find("mask_drag");
    img_maskdrag = ComponentAt<engine::ui::Image>(self.Find("mask_drag/img_maskdrag"));
    if (engine::Transform* b = self.Find("block")) {
        block = &b->GetGameObject();
    }
    const char* parts[] = {"step_click",      "step_click/mask_click",
                           "step_click/hand", "step_drag",
                           "mask_drag",       "block"};
    // A missing part is only logged; the code that uses these parts checks each for null, so the
    // rest of the overlay still works.
    for (const char* part : parts) {
        if (self.Find(part) == nullptr) {
            GameLog::Error(NAME, std::string("layout has no ") + part);
        }
    }
    CopyPosSet();
}

void UIGuideLayer::CopyPosSet() {
    engine::GameObject* copy =
        TemplateAsset::Make(NAME, "", kPosSet, &GetGameObject()->GetTransform(), nullptr, "InitUI");
    // Without the copy posCache stays empty and FindMarker finds nothing, which leaves only "x:y"
    // params and the origin.
    if (copy == nullptr) {
        return;
    }
    engine::Transform& t = copy->GetTransform();
    // Scale 1 and a zero offset are set explicitly, so the markers are not shifted or scaled by
    // values the copy brought along.
    t.SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition(glm::vec2(0.0f));
        rect->SetSizeDelta(glm::vec2(0.0f));
    }
    t.SetSiblingIndex(0);  // under every part of the overlay
    posCache = &t;
}

void UIGuideLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIGuideLayerData>(iData);
    if (data == nullptr) {
        data = std::make_shared<UIGuideLayerData>();
        // Missing or foreign data is replaced by defaults: type drag and a default row.
        _data = data;
    }
    // A panel opened again still has true here from its last closing, which would report the new
    // step as finished at once.
    isClose = false;
    _type = data->guideType;
    SetShown(block.Get(), _type == GuideType::block);
    if (engine::Transform* s = step_click.Get()) {
        s->GetGameObject().SetActive(_type == GuideType::click);
    }
    if (engine::Transform* s = step_drag.Get()) {
        s->GetGameObject().SetActive(_type == GuideType::drag);
    }
    // The drag mask belongs to the drag group; it sits beside it so it covers the screen
    // wherever the arrow goes.
    if (engine::Transform* m = mask_drag.Get()) {
        m->GetGameObject().SetActive(_type == GuideType::drag);
    }
    for (engine::Transform* mask :
         {mask_click ? &mask_click->GetGameObject()->GetTransform() : nullptr, mask_drag.Get()}) {
        if (mask != nullptr) {
            // GetOrAdd keeps one tap handler per mask however often the panel opens.
            mask->GetGameObject().GetOrAddComponent<GuideMaskTap>();
        }
    }
    // Has to run before the placing below: the hand's pulse never ends by itself, and a second one
    // would work on the same scale.
    KillTweens();
    const std::string& param = data->data.param;
    if (_type == GuideType::click) {
        PlaceClick(param);
    } else if (_type == GuideType::drag) {
        PlaceDrag(param);
    }
    // Listeners are registered under the panel's pointer, so the one from an earlier opening goes
    // first, even when the new row has no end event.
    EventListenerManager::Instance().RemoveEventListener(static_cast<Panel*>(this));
    if (!data->data.StepEndCondition.empty()) {
        EventListenerManager::Instance().AddEventListener(
            data->data.StepEndCondition, static_cast<Panel*>(this),
            EventListenerManager::CallbackPrm([this](const EventArgs& a) { check(a); }));
    }
}

void UIGuideLayer::check(const EventArgs&) {
    // The event alone is not enough: if the group still waits for something, the overlay stays and
    // checks again at the next event.
    if (GuideManager::Instance().HasCurStepClear()) {
        CloseSelf();
    }
}

engine::Transform* UIGuideLayer::FindMarker(const std::string& iName) const {
    engine::Transform* set = posCache.Get();
    if (set == nullptr || iName.empty()) {
        return nullptr;
    }
    // The root of the set can be a marker itself, so its own name is compared before the search
    // below it.
    if (set->GetGameObject().Name() == iName) {
        return set;
    }
    return FindDeep(*set, iName);
}

// Tries the first piece as a marker name, then the first two as a point, and otherwise gives the
// world origin. It can also act on the game, resetting the camera or locking the friend view, so
// it is more than a lookup.
UIGuideLayer::GuidePos UIGuideLayer::GetGuidePos(const std::string& iParam) {
    const std::vector<std::string> pieces = SplitParam(iParam);
    // Resolves the layout before the marker positions and the canvas size are read below.
    engine::ui::UiLayout::Resolve();
    if (engine::Transform* marker = FindMarker(pieces[0])) {
        const std::string& name = pieces[0];
        if (name == kClickWorkbech || name == kClickShareBox) {
            CameraUtil::ResetCameraImmediate();
            // These two give the marker's local position, which MoveTo writes as the local
            // position of the group.
            return {marker->LocalPosition(), true};
        }
        if (name == kClickFriend) {
            Panel* rank =
                UIManager::Instance() != nullptr && UIManager::Instance()->IsOpen(kRankPanel)
                    ? UIMgr::GetPanel(kRankPanel)
                    : nullptr;
            // The cast gives nullptr for a closed panel as well as for one without this interface,
            // and both fall back to the marker.
            if (auto* view = dynamic_cast<IGuideFriendView*>(rank)) {
                // Locks the view before the icon's position is read, so that the pointer is placed
                // with the lock already on.
                view->LockFriendView();
                if (engine::Transform* icon =
                        view->GetFakeFriendItemByName(view->HighFakeFriendName())) {
                    return {icon->Position(), false};
                }
            }
            return {marker->Position(), false};
        }
        if (name == kClickHouse) {
            // The reset comes before the return reads the marker's position.
            CameraUtil::ResetCameraImmediate();
        }
        return {marker->Position(), false};
    }
    if (pieces.size() >= 2) {
        const std::optional<float> x = Decimal(pieces[0]);
        const std::optional<float> y = Decimal(pieces[1]);
        UIManager* manager = UIManager::Instance();
        engine::ui::Canvas* root = manager != nullptr ? manager->RootCanvas() : nullptr;
        auto* rect = root != nullptr
                         ? root->GetGameObject()->GetComponent<engine::ui::RectTransform>()
                         : nullptr;
        if (x && y && rect != nullptr) {
            // A point of the reference screen, in root canvas units from its lower left corner,
            // then in the world (screen) space the overlay's parts are placed in.
            const glm::vec2 size = rect->Size();
            // Scales each axis on its own: "150:667" on a 1500 x 1334 canvas gives (300, 667).
            // With the pivot at its centre, the next line makes that (-450, 0), because
            // TransformPoint expects a point relative to the pivot.
            const glm::vec2 canvas(size.x * *x / kRefWidth, size.y * *y / kRefHeight);
            const glm::vec2 fromPivot = canvas - size * rect->Pivot();
            return {
                root->GetGameObject()->GetTransform().TransformPoint(glm::vec3(fromPivot, 0.0f)),
                false};
        }
    }
    return {};
}

// Runs GetGuidePos in full, including its effects on the camera and the friend view, then converts
// a local result through the panel's transform.
glm::vec3 UIGuideLayer::PointerWorldPos(const std::string& iParam) {
    const GuidePos at = GetGuidePos(iParam);
    if (!at.local) {
        return at.position;
    }
    return GetGameObject()->GetTransform().TransformPoint(at.position);
}

glm::vec2 UIGuideLayer::GetCutOutSize(const std::string& iParam) {
    const std::string name = SplitParam(iParam)[0];
    engine::Transform* marker = FindMarker(name);
    if (marker == nullptr) {
        return kDefaultCutOut;
    }
    // These two have a fixed cut-out whatever the size of their marker; any other marker gives its
    // own rect size, or zero without a RectTransform.
    if (name == kClickHouse || name == kClickWorkbech) {
        return kBigCutOut;
    }
    auto* rect = marker->GetGameObject().GetComponent<engine::ui::RectTransform>();
    return rect != nullptr ? rect->Size() : glm::vec2(0.0f);
}

void UIGuideLayer::MoveTo(engine::Transform& iWhat, const GuidePos& iPos) {
    if (iPos.local) {
        iWhat.SetLocalPosition(iPos.position);
    } else {
        iWhat.SetPosition(iPos.position);
    }
}

std::optional<engine::ui::Rect> UIGuideLayer::ClickScreenRect() const {
    const engine::Transform* group = step_click.Get();
    if (_type != GuideType::click || group == nullptr ||
        !group->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    std::optional<engine::ui::Rect> area;
    const auto add = [&area](engine::ui::RectTransform* iRect) {
        if (iRect == nullptr) {
            return;
        }
        const engine::ui::Rect r = iRect->ScreenRect();
        // The first rect is taken as it is and later ones widen it: (100, 100)-(220, 220) with
        // (180, 60)-(260, 140) gives (100, 60)-(260, 220).
        area = area ? engine::ui::Rect::MinMax(glm::min(area->Min(), r.Min()),
                                               glm::max(area->Max(), r.Max()))
                    : r;
    };
    add(mask_click.Get());
    if (const engine::Transform* h = hand.Get()) {
        add(h->GetGameObject().GetComponent<engine::ui::RectTransform>());
    }
    return area;
}

void UIGuideLayer::PlaceClick(const std::string& iParam) {
    engine::Transform* group = step_click.Get();
    if (group == nullptr) {
        return;
    }
    MoveTo(*group, GetGuidePos(iParam));
    if (engine::ui::RectTransform* mask = mask_click.Get()) {
        // Sized after GetGuidePos has resolved the layout, since GetCutOutSize reads the marker's
        // rect without doing so itself.
        mask->SetSizeDelta(GetCutOutSize(iParam));
    }
    engine::Transform* h = hand.Get();
    if (h == nullptr) {
        return;
    }
    // The starting size of the pulse, which swings between 1.1 and 0.8, 0.3 seconds each way.
    // Setting it here also undoes whatever scale a killed pulse left behind.
    h->SetLocalScale(glm::vec3(1.1f, 1.1f, 1.0f));
    engine::Handle<engine::Transform> handle(h);
    if (auto* image = h->GetGameObject().GetComponent<engine::ui::Image>()) {
        // The hand is invisible for the first half second, then fades in over one second while the
        // pulse, with the same delay, is already running.
        SetAlpha(image, 0.0f);
        FadeTo(*image, 1.0f, 1.0f, 0.5f);
    }
    engine::TweenManager::Instance()
        .Vector3([handle] { return handle ? handle->LocalScale() : glm::vec3(1.0f); },
                 [handle](glm::vec3 s) {
                     if (engine::Transform* live = handle.Get()) {
                         live->SetLocalScale(s);
                     }
                 },
                 glm::vec3(0.8f, 0.8f, 1.0f), 0.3f, &h->GetGameObject())
        .SetDelay(0.5f)
        .SetLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
}

void UIGuideLayer::PlaceDrag(const std::string& iParam) {
    engine::Transform* group = step_drag.Get();
    engine::Transform* arrow = group != nullptr ? group->Find("arrow") : nullptr;
    if (arrow == nullptr) {
        return;
    }
    auto* animator = arrow->GetGameObject().GetComponent<engine::Animator>();
    const std::vector<std::string> pieces = SplitParam(iParam);
    if (pieces.size() >= 2 && animator != nullptr) {
        // The second piece names the arrow's animation: "a:b" is placed by "a" and plays state
        // "b". An unknown state is logged and the arrow is still placed.
        if (animator->HasState(0, pieces[1])) {
            animator->Play(pieces[1], -1, 0.0f);
        } else {
            GameLog::Error(NAME, "PlaceDrag():the arrow has no state " + pieces[1]);
        }
    }
    // Moves the whole group, not the arrow, so an animation on the arrow plays relative to this
    // point.
    MoveTo(*group, GetGuidePos(iParam));
    if (animator != nullptr) {
        animator->SetEnabled(true);
    }
    auto* image = arrow->GetGameObject().GetComponent<engine::ui::Image>();
    if (image == nullptr) {
        return;
    }
    // Starts invisible, so the arrow appears only after the 0.2 second delay and is fully shown
    // 0.3 seconds later.
    SetAlpha(image, 0.0f);
    engine::Handle<engine::Animator> anim(animator);
    FadeTo(*image, 1.0f, 0.3f, 0.2f).OnComplete([anim] {
        if (engine::Animator* a = anim.Get()) {
            a->SetEnabled(true);
        }
    });
}

// Kills by target object, which covers both the fade and the pulse of the hand as well as the fade
// of the arrow. Values stay where they were, so the placing code sets its own starting alpha and
// scale.
void UIGuideLayer::KillTweens() {
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    if (engine::Transform* h = hand.Get()) {
        tweens.KillTarget(&h->GetGameObject());
    }
    if (engine::Transform* a = step_drag ? step_drag->Find("arrow") : nullptr) {
        tweens.KillTarget(&a->GetGameObject());
    }
}

void UIGuideLayer::OnShow() {
    // Showing the panel again after a hide makes the step count as unfinished again.
    isClose = false;
}

void UIGuideLayer::OnHide() {
    // Hiding is enough to end the step; the panel need not be closed.
    isClose = true;
}

void UIGuideLayer::OnClose() {
    isClose = true;
}

void UIGuideLayer::OnDestroy() {
    Panel::OnDestroy();
    // The pulse has endless loops, so it is stopped here together with the panel.
    KillTweens();
}

}  // namespace hx
