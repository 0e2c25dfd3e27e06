/*
 * Pans and zooms the main camera from an invisible full-screen surface. Drags move the camera's
 * parent, the rig, inside PanBounds, while a pinch or the wheel changes pathRate, which Update
 * turns into a pose of the "CameraMap" animation on the camera itself; outside the event scene
 * pathRate also widens the pan bounds. In the event scene drags tween the rig's height, and Update
 * keeps that height within limits and reports the floor position as events. The pointer handlers
 * share ConstValue::TOUCHED_ANIMALS, raised on a press and lowered by a pan or shortly after
 * release.
 */
#include "world/TouchUtil.h"

#include <cmath>
#include <limits>
#include <set>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "data/const/ConstValue.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The stretched Image has zero alpha: it is there to receive pointer events, not to be seen. The
// sorting order of -1000 puts it below canvases with a higher order. CreateSurface looks up the
// child by the name "Surface", so the two must agree.
constexpr const char* kSurface = R"({
  "name": "TouchSurface", "layer": 5,
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"sortingOrder": -1000}},
    {"type": "GraphicRaycaster"}
  ],
  "children": [{"name": "Surface", "layer": 5, "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"colour": [1, 1, 1, 0]}},
    {"type": "TouchUtil"}
  ]}]
})";

bool ActiveCamera(engine::SceneCamera* camera) {
    return camera != nullptr && camera->GetGameObject()->ActiveInHierarchy();
}

bool ApproximatelyZero(float v) {
    return std::abs(v) < 1e-5f;
}

// Logs a border list that is too short once per house row.
void ReportShortBorder(int houseId, const char* which, std::size_t size) {
    static std::set<std::pair<int, std::string>> reported;
    // The key includes the list name, so the minimum and maximum lists of one house are reported
    // separately. Without the set a drag would log the same line on each of its events.
    if (reported.insert({houseId, which}).second) {
        GameLog::Error("TouchUtil",
                       Format("Pan():house {0} {1} has {2} values, 3 needed (x, z, y); the "
                              "missing axes are not limited",
                              houseId, which, static_cast<int>(size)));
    }
}

}  // namespace

TouchUtil* TouchUtil::CreateSurface(engine::Transform* parent) {
    // The template is parsed on the first call only. A failed parse is remembered as well: it is
    // logged once and later calls return null.
    static const std::optional<engine::Template> tpl = [] {
        std::string error;
        auto t = engine::Template::Parse(kSurface, &error);
        if (!t) {
            GameLog::Error("TouchUtil", "CreateSurface():" + error);
        }
        return t;
    }();
    if (!tpl || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, parent);
    engine::Transform* surface = go != nullptr ? go->GetTransform().Find("Surface") : nullptr;
    return surface != nullptr ? surface->GetGameObject().GetComponent<TouchUtil>() : nullptr;
}

void TouchUtil::OnPointerDown(engine::ui::PointerEventData&) {
    // A clear still pending from the previous release would otherwise lower the flag during this
    // new press.
    WaitTimeManager::CancelWait(clearTap_);
    clearTap_ = {};
    ConstValue::TOUCHED_ANIMALS = true;
}

void TouchUtil::OnPointerClick(engine::ui::PointerEventData&) {
    ConstValue::TOUCHED_ANIMALS = true;
}

void TouchUtil::OnPointerUp(engine::ui::PointerEventData&) {
    // The flag stays up for 0.1 s after the release, so code that checks it just afterwards still
    // sees the touch. The callback captures nothing and does not depend on this object.
    clearTap_ = WaitTimeManager::WaitTime(0.1f, [] { ConstValue::TOUCHED_ANIMALS = false; });
}

void TouchUtil::OnBeginDrag(engine::ui::PointerEventData& data) {
    // During a pinch the pan's start point is left alone.
    if (!isScaling) {
        touchPointStart = data.position;
    }
}

void TouchUtil::OnDrag(engine::ui::PointerEventData& data) {
    Pan(data.position);
}

void TouchUtil::OnEndDrag(engine::ui::PointerEventData&) {
    if (!isScaling) {
        ConstValue::TOUCHED_ANIMALS = false;
    }
}

void TouchUtil::Pan(glm::vec2 position) {
    // A drag while the camera follows the builder ends the focus first; the drag event itself
    // is still ignored (outside the event scene) since the camera was focused when it came.
    const bool focused = ConstValue::ISCAMERA_FOCUS;
    hx::Player* player = WorkersFactory::Instance().Player.Get();
    if (focused && player != nullptr && !player->interruptCameraFocus()) {
        CameraUtil::ResetCamera(1.0f);
    }
    const bool eventScene = BuildingManager::Instance().isEventScene;
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    // The event scene skips these tests, so there neither a guide nor a pinch blocks the drag;
    // that is why the camera is checked for null again below.
    if (!eventScene && (isScaling || camera == nullptr || focused ||
                        GuideManager::Instance().ISAnyGuidePlaying())) {
        return;
    }
    if (camera == nullptr || WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        return;
    }
    // The pan moves the parent because the camera's own pose belongs to the zoom animation.
    engine::Transform* rig = camera->GetTransform()->Parent();
    if (rig == nullptr) {
        return;
    }
    ConstValue::TOUCHED_ANIMALS = false;
    touchPointEnd = position;
    const glm::vec2 d = position - touchPointStart;
    engine::Transform* cam = camera->GetTransform();
    // rotateSpeed is a divisor, so a larger value makes the pan slower. The minus signs make the
    // scene follow the finger.
    const glm::vec3 v = -cam->Right() * (d.x / rotateSpeed) - cam->Up() * (d.y / rotateSpeed);
    glm::vec3 pos = rig->Position();
    if (eventScene) {
        // Only the height is animated here, to five times the drag step at 15 units per second: a
        // step of 0.6 gives 3 units in 0.2 s. The previous tween is killed first so that two do
        // not pull the rig at once.
        const float target = (pos + 5.0f * v).y;
        engine::TweenManager& tweens = engine::TweenManager::Instance();
        tweens.Kill("CameraMoveTrans");
        tweens
            .MoveAxis(rig, engine::TweenManager::Axis::Y, target, std::abs(pos.y - target) / 15.0f)
            .SetId("CameraMoveTrans");
    } else {
        pos += v;
    }
    glm::vec3 min;
    glm::vec3 max;
    if (PanBounds(min, max)) {
        const glm::vec3 clamped = glm::clamp(pos, min, max);
        if (eventScene) {
            // The height belongs to the tween started above, so only x and z are written here;
            // UpdateEventLimits keeps the height in range.
            const glm::vec3 now = rig->Position();
            rig->SetPosition(glm::vec3(clamped.x, now.y, clamped.z));
        } else {
            rig->SetPosition(clamped);
        }
    }
    // The next drag event then measures only its own step and not the whole way from the start.
    touchPointStart = position;
}

bool TouchUtil::PanBounds(glm::vec3& min, glm::vec3& max) const {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // Without a house or its data there are no bounds, and outside the event scene Pan then leaves
    // the rig where it is.
    if (house == nullptr || house->Data == nullptr) {
        return false;
    }
    const bool eventScene = BuildingManager::Instance().isEventScene;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Infinite bounds come first, so an axis missing from a short list remains unlimited.
    min = glm::vec3(-inf);
    max = glm::vec3(inf);
    // The further the zoom, the wider the range: at pathRate 50 the factor is 1.5 and a border of
    // 20 becomes 30.
    const float factor = eventScene ? 1.0f : 1.0f + pathRate / 100.0f;
    // The lists are in the order x, z, y.
    auto read = [&](const std::vector<float>& list, glm::vec3& out, const char* which) {
        if (list.size() < 3) {
            ReportShortBorder(house->HouseId, which, list.size());
        }
        // At factor 1 the list {10, 20, 30} gives x = 10, z = 20 and y = 30.
        const int axes[3] = {0, 2, 1};
        for (std::size_t i = 0; i < 3 && i < list.size(); ++i) {
            out[axes[i]] = list[i] * factor;
        }
    };
    read(house->Data->CameraBorderMin, min, "CameraBorderMin");
    read(house->Data->CameraBorderMax, max, "CameraBorderMax");
    // The event scene replaces the lower x bound and both height bounds; the upper x and the z
    // bounds still come from the house data.
    if (eventScene) {
        min.x = -5.0f;
        min.y = GetMinBorderY();
        max.y = static_cast<float>(ConstValue::MaxEventBorderY);
    }
    // A negative factor never applies (pathRate stays on 0..100), but a scaled negative bound
    // may still pass its maximum when the sheet holds min > max: keep clamp well-defined.
    max = glm::max(min, max);
    return true;
}

float TouchUtil::GetMinBorderY() const {
    // The lowest float marks "no height found". If the house leaves it unchanged, the max below
    // picks the floor limit. With a height of 0 and a floor limit of -30 the result is -20.
    float s = std::numeric_limits<float>::lowest();
    if (DogHouseController* house = WorldHouseController::Instance().GetNewestHouse()) {
        house->GetCurrentSundriesPosY(s);
    }
    const float floor =
        static_cast<float>(ConstValue::MaxEventBorderY - 5 * ConstValue::EventFloorCount);
    return std::max(s - 20.0f, floor);
}

void TouchUtil::MoveToAnimationRate(float iPathRate) {
    engine::Animator* animator = CameraAnimator();
    if (animator == nullptr) {
        return;
    }
    // pathRate is a percentage and is passed on as a fraction, 25 as 0.25.
    animator->Play("CameraMap", 0, iPathRate / 100.0f);
    // A disabled animator must not write the pose, or it would undo the freedom that a plain press
    // gives to pans and focus moves.
    if (animator->IsEnabled()) {
        animator->ApplyCurves();
    }
}

engine::Animator* TouchUtil::CameraAnimator() const {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (!ActiveCamera(camera)) {
        return nullptr;
    }
    return camera->GetGameObject()->GetComponent<engine::Animator>();
}

float TouchUtil::changeDis(glm::vec3 oP1, glm::vec3 oP2, glm::vec3 nP1, glm::vec3 nP2) {
    // These are squared distances, so only the sign is a usable measure: a gap growing from 3 to 5
    // gives 16, not 2. Update reads nothing but the sign and whether the value is about zero.
    const float n = (nP1.x - nP2.x) * (nP1.x - nP2.x) + (nP1.y - nP2.y) * (nP1.y - nP2.y);
    const float o = (oP1.x - oP2.x) * (oP1.x - oP2.x) + (oP1.y - oP2.y) * (oP1.y - oP2.y);
    return n - o;
}

void TouchUtil::MoveTo(glm::vec3 towardPos, engine::Transform* targetTrans,
                       engine::Transform* cameraTrans) {
    if (targetTrans == nullptr || cameraTrans == nullptr) {
        return;
    }
    // Despite its name, towardPos is added to the current position as a displacement.
    const glm::vec3 moved = targetTrans->Position() + towardPos;
    const glm::vec3 local = cameraTrans->InverseTransformDirection(moved);
    const glm::vec2 offset(local.x, local.z);
    // The first call records the reference offset in camera axes and moves without any check.
    // Later moves must stay within 2 of it on both axes: with a reference of (1, 4), (2.5, 5) is
    // accepted and (3.5, 4) refused.
    if (!defaultOffset) {
        defaultOffset = offset;
        targetTrans->SetPosition(moved);
        return;
    }
    const glm::vec2 d = offset - *defaultOffset;
    if (std::abs(d.x) <= 2.0f && std::abs(d.y) <= 2.0f) {
        targetTrans->SetPosition(moved);
    }
}

void TouchUtil::InitCameraPath(const std::vector<std::any>& param) {
    if (param.size() < 2) {
        return;
    }
    // The pointer form of any_cast yields null for another type instead of throwing, so an entry
    // of the wrong type leaves the stored value as it was. The type has to match exactly.
    if (const auto* points = std::any_cast<std::vector<glm::vec3>>(&param[0])) {
        path = *points;
    }
    if (const auto* target = std::any_cast<glm::vec3>(&param[1])) {
        targetPos = *target;
    }
}

void TouchUtil::InitZoomPath(const std::vector<glm::vec3>& iPath, glm::vec3 /*iTargetPos*/) {
    destoryZoomPath();
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || iPath.empty()) {
        return;
    }
    engine::PathOptions options;
    options.resolution = 10;
    // The tween is paused at once and does not drive the camera itself. With an empty path
    // zoomTween stays unset, and the next pinch or wheel turn tries again.
    zoomTween = engine::TweenManager::Instance()
                    .Path(camera->GetTransform(), iPath, 100.0f, options,
                          engine::TweenManager::Space::Local)
                    .Pause();
}

void TouchUtil::destoryZoomPath() {
    if (zoomTween) {
        zoomTween.Kill();
    }
    // The reset makes the handle test false, which is how Update knows that it has to build a new
    // tween.
    zoomTween.Reset();
}

void TouchUtil::UpdateEventLimits() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::Transform* rig = camera != nullptr ? camera->GetTransform()->Parent() : nullptr;
    if (rig == nullptr) {
        return;
    }
    const float minY = GetMinBorderY();
    const float maxY = static_cast<float>(ConstValue::MaxEventBorderY);
    glm::vec3 pos = rig->Position();
    const float y = pos.y;
    // A pan tween heading past a limit is stopped, otherwise it would keep pulling the rig out
    // again after the clamp.
    if (y > maxY || y < minY) {
        engine::TweenManager::Instance().Kill("CameraMoveTrans");
    }
    pos.y = std::clamp(y, minY, maxY);
    rig->SetPosition(pos);
    EventListenerManager& bus = EventListenerManager::Instance();
    // Both events go out on each update of the event scene, not only on a change, and use the
    // height from before the clamp.
    bus.Trigger("OnEventLeaveFirstFloor", {EventArg(y <= ConstValue::FirstFloorY)});
    float s = std::numeric_limits<float>::lowest();
    if (DogHouseController* house = WorldHouseController::Instance().GetNewestHouse()) {
        house->GetCurrentSundriesPosY(s);
    }
    // With no height found there is no current floor to compare with, so the event is left out. At
    // y = 5 and s = -10 the gap of 15 counts as having left the floor.
    if (s != std::numeric_limits<float>::lowest()) {
        bus.Trigger("OnEventLeaveCurrentFloor", {EventArg(std::abs(y - s) > 13.0f)});
    }
}

void TouchUtil::Update() {
    // The limits come before the early returns below, so they also hold during a camera focus or
    // without an animator.
    if (BuildingManager::Instance().isEventScene) {
        UpdateEventLimits();
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (ConstValue::ISCAMERA_FOCUS || !ActiveCamera(camera)) {
        return;
    }
    engine::Animator* animator = camera->GetGameObject()->GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    const engine::Input& input = engine::Input::Current();
    if (input.TouchCount() >= 2) {
        const engine::Touch t0 = input.GetTouch(0);
        const engine::Touch t1 = input.GetTouch(1);
        using P = engine::TouchPhase;
        if (t0.phase == P::Began || t1.phase == P::Began) {
            isScaling = true;
            animator->SetEnabled(true);
            if (!zoomTween) {
                InitZoomPath(path, targetPos);
            }
        }
        if (t0.phase == P::Moved || t1.phase == P::Moved) {
            const glm::vec3 n1(t0.position, 0.0f);
            const glm::vec3 n2(t1.position, 0.0f);
            const float c = changeDis(oldPosition1, oldPosition2, n1, n2);
            if (!ApproximatelyZero(c)) {
                // Going by their use, MaxScaleDistance is the lower limit of pathRate and
                // MinScaleDistance the upper one. Closing the fingers lowers pathRate and
                // spreading them raises it, by a fixed step per frame however large the movement.
                if (c < 0.0f && pathRate > MaxScaleDistance) {
                    pathRate -= ScaleDistanceOffset;
                } else if (c > 0.0f && pathRate < MinScaleDistance) {
                    pathRate += ScaleDistanceOffset;
                }
                oldPosition1 = n1;
                oldPosition2 = n2;
                // The zoom is logged once in the life of this component.
                if (!saved) {
                    QelSdk::logEvent("camera_zoom");
                    saved = true;
                }
            }
        }
        if (t0.phase == P::Ended || t1.phase == P::Ended) {
            isScaling = false;
            animator->SetEnabled(false);
        }
    }
    // The mouse: a plain press (not a two-finger pinch made with Ctrl) stops the zoom pose so
    // the pan and the focus tweens move the camera freely; the wheel zooms.
    if (input.GetMouseButtonDown(0) && !isScaling) {
        animator->SetEnabled(false);
        destoryZoomPath();
        // Returning here keeps the pose from being played again in the frame of the press.
        return;
    }
    const float wheel = input.MouseScrollDelta().y;
    if (wheel != 0.0f) {
        animator->SetEnabled(true);
        if (!zoomTween) {
            InitZoomPath(path, targetPos);
        }
        // The wheel keeps pathRate off both ends of the animation: 98.5 plus 1 gives 99, not 99.5.
        pathRate = std::clamp(pathRate + wheel, 0.1f, 99.0f);
    }
    MoveToAnimationRate(pathRate);
}

void TouchUtil::OnDestroy() {
    // The cancelled wait can no longer lower the flag, so that is done directly below. The flags
    // in ConstValue outlive this object: a focus flag left set would make the next surface ignore
    // its drags outside the event scene and skip its zoom.
    WaitTimeManager::CancelWait(clearTap_);
    clearTap_ = {};
    ConstValue::ISCAMERA_FOCUS = false;
    isScaling = false;
    ConstValue::TOUCHED_ANIMALS = false;
    destoryZoomPath();
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
