/*
 * Collects touch input in Update and applies it to the bound camera in LateUpdate. One finger adds
 * up x and z, which become an offset from startPos and go through CameraMoveControl::MoveTo with
 * its look-point limit; two fingers change distance, which is applied straight to the transform,
 * measured from defaultPos. SetTarget has to come first, as both steps do nothing without a
 * target. The drag events keep movingType current and feed the same pan methods only without touch
 * support and with isEditorTest set.
 */
#include "world/TouchControl.h"

#include <algorithm>
#include <cmath>

#include "core/LoggingBehaviour.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace hx {

namespace {

bool ApproximatelyZero(float v) {
    return std::abs(v) < 1e-5f;
}

bool Moved(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Moved;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CameraMoveControl

void CameraMoveControl::Awake() {
    GetGameObject()->GetOrAddComponent<engine::BoxCollider>();
}

void CameraMoveControl::Start() {
    engine::Transform* t = GetTransform();
    if (engine::Transform* child = t->Find("defaultpos")) {
        defaultPos = child->Position();
    } else if (engine::Transform* parent = t->Parent()) {
        defaultPos = parent->Position();
    } else {
        defaultPos = t->Position();
    }
    // This is the height part of the view direction: negative when looking down, for instance -0.6
    // for a forward of (0, -0.6, 0.8). It is taken once here, so LookPoint relies on the camera's
    // pitch staying as it was at Start.
    sinXAngle = glm::dot(t->Forward(), glm::vec3(0.0f, 1.0f, 0.0f));
    targetPosition = t->Position();
}

glm::vec3 CameraMoveControl::LookPoint(glm::vec3 position) const {
    engine::Transform* t = GetTransform();
    if (ApproximatelyZero(sinXAngle)) {
        // A camera looking level never meets the ground: its own position stands in.
        static bool reported = false;
        // The flag is static, so the error appears once per run and not once per camera or per
        // move.
        if (!reported) {
            reported = true;
            LoggingBehaviour::E(this,
                                "MoveTo():the camera looks level (sinXAngle {0}); its own "
                                "position is taken as the look point",
                                sinXAngle);
        }
        return position;
    }
    const float parentHeight = t->Parent() != nullptr ? t->Parent()->Position().y : 0.0f;
    // For a camera 30 above its parent with forward (0, -0.6, 0.8), h / sinXAngle is -50, so the
    // result lies 50 units ahead along the view, which is exactly 30 lower.
    const float h = position.y - parentHeight;
    return position - t->Forward() * (h / sinXAngle);
}

void CameraMoveControl::MoveTo(glm::vec3 towardPos) {
    const glm::vec3 next = LookPoint(towardPos);
    if (glm::distance(next, defaultPos) > kMaxLookDistance) {
        const glm::vec3 now = LookPoint(GetTransform()->Position());
        // Beyond the limit a move must bring the look point strictly closer: from 170 units away,
        // 165 is accepted, while 170 and 175 are refused. This lets a camera that is already too
        // far out find its way back.
        if (!(glm::distance(now, defaultPos) > glm::distance(next, defaultPos))) {
            return;
        }
    }
    targetPosition = towardPos;
    GetTransform()->SetPosition(towardPos);
}

// ---------------------------------------------------------------------------------------------
// TouchControl

float TouchControl::ComputeHWRate(int width, int height) {
    if (width <= 0) {
        return 1.0f;
    }
    // The division is a whole-number one: 1080 x 2400 gives 2, 1080 x 1920 gives 1, and 1920 x
    // 1080 would give 0 but is raised to 1. OnTouchMoving divides by this value, so it must not be
    // 0.
    return static_cast<float>(std::max(1, height / width));
}

void TouchControl::Awake() {
    isEditorTest = false;
    const engine::Screen& screen = engine::Screen::Instance();
    HWRate = ComputeHWRate(screen.Width(), screen.Height());
}

void TouchControl::SetTarget(engine::Transform* t) {
    target = t;
    if (t == nullptr) {
        return;
    }
    // The position at binding is the zero point of the zoom, which is why distance is reset to 0
    // below. Binding again after the camera has moved therefore shifts the whole zoom range.
    defaultPos = t->Position();
    t->GetGameObject().GetOrAddComponent<CameraMoveControl>();
    targetCamera = t->GetGameObject().GetComponent<engine::SceneCamera>();
    if (engine::SceneCamera* camera = targetCamera.Get()) {
        isOrthographic = camera->Orthographic();
        orthographicSize = camera->OrthographicSize();
    }
    sinXAngle = glm::dot(t->Forward(), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 parent = t->Parent() != nullptr ? t->Parent()->Position() : t->Position();
    defaultDepth = glm::dot(parent - t->Position(), t->Forward());
    distance = 0.0f;
}

CameraMoveControl* TouchControl::Mover() const {
    engine::Transform* t = target.Get();
    return t != nullptr ? t->GetGameObject().GetComponent<CameraMoveControl>() : nullptr;
}

void TouchControl::OnBeginDrag(engine::ui::PointerEventData& data) {
    // The state is recorded on touch devices as well, whereas the position is forwarded only
    // without touch support, because Update already reads real touches. After a drag the state
    // stays at End until the next one begins.
    movingType = TouchMovingType::Begin;
    if (!engine::Input::Current().TouchSupported() && isEditorTest) {
        OnStartTouchMove(glm::vec3(data.position, 0.0f));
    }
}

void TouchControl::OnDrag(engine::ui::PointerEventData& data) {
    movingType = TouchMovingType::Moving;
    if (!engine::Input::Current().TouchSupported() && isEditorTest) {
        OnTouchMoving(glm::vec3(data.position, 0.0f));
    }
}

void TouchControl::OnEndDrag(engine::ui::PointerEventData& data) {
    movingType = TouchMovingType::End;
    if (!engine::Input::Current().TouchSupported() && isEditorTest) {
        OnTouchMoveEnd(glm::vec3(data.position, 0.0f));
    }
}

void TouchControl::OnStartTouchMove(glm::vec3 position) {
    isScaling = false;
    oldPosition1 = position;
    x = z = 0.0f;
    if (engine::Transform* t = target.Get()) {
        // The pan is a total offset from this position, so it is captured together with zeroing x
        // and z.
        startPos = t->Position();
    }
    isMoving = true;
    if (CameraMoveControl* mover = Mover()) {
        mover->NeedDamp = true;
    }
    // A damp end still pending from the last release would otherwise clear NeedDamp in the middle
    // of the new drag.
    StopRoutine(dampEnd_);
    dampEnd_ = {};
}

void TouchControl::OnTouchMoving(glm::vec3 position) {
    oldPosition2 = position;
    const glm::vec3 delta = position - oldPosition1;
    // The offset runs against the finger, so the scene follows it. Moving 10 pixels right and 20
    // up with HWRate 2 lowers both x and z by 10, which is 0.75 world units each.
    x -= delta.x;
    z -= delta.y / HWRate;
    oldPosition1 = position;
}

void TouchControl::OnTouchMoveEnd(glm::vec3) {
    x = z = 0.0f;
    isMoving = false;
    engine::Handle<CameraMoveControl> mover(Mover());
    // The handle is passed as a parameter because coroutine parameters are copied into the frame,
    // while captures would die with the temporary lambda. A handle is needed since the camera may
    // be destroyed during the second of waiting.
    dampEnd_ = StartRoutine([](engine::Handle<CameraMoveControl> m) -> engine::Routine {
        co_await engine::Seconds{1.0f};
        if (CameraMoveControl* c = m.Get()) {
            c->NeedDamp = false;
        }
    }(mover));
}

float TouchControl::changeDis(glm::vec3 oP1, glm::vec3 oP2, glm::vec3 nP1, glm::vec3 nP2) {
    // Positive when the fingers move apart, negative when they close in.
    return glm::distance(nP1, nP2) - glm::distance(oP1, oP2);
}

void TouchControl::Update() {
    if (target.Get() == nullptr) {
        return;
    }
    const engine::Input& input = engine::Input::Current();
    if (!input.TouchSupported()) {
        return;
    }
    const int count = input.TouchCount();
    if (count == 1) {
        const engine::Touch t = input.GetTouch(0);
        const glm::vec3 p(t.position, 0.0f);
        if (t.phase == engine::TouchPhase::Moved) {
            OnTouchMoving(p);
        } else if (t.phase == engine::TouchPhase::Began) {
            OnStartTouchMove(p);
        } else if (t.phase == engine::TouchPhase::Ended) {
            OnTouchMoveEnd(p);
        }
    } else if (count >= 2) {
        const engine::Touch t0 = input.GetTouch(0);
        const engine::Touch t1 = input.GetTouch(1);
        using P = engine::TouchPhase;
        // A second finger turns a running pan into a pinch. oldPosition1 and oldPosition2 may
        // still hold pan positions, so isFirstScale makes the first movement only store a baseline
        // and leaves distance alone.
        if (t0.phase == P::Began || t1.phase == P::Began) {
            isMoving = false;
            isScaling = true;
            isFirstScale = true;
            if (CameraMoveControl* mover = Mover()) {
                mover->NeedDamp = true;
            }
        }
        if (isScaling && (Moved(t0) || Moved(t1))) {
            const glm::vec3 n1(t0.position, 0.0f);
            const glm::vec3 n2(t1.position, 0.0f);
            const float g = changeDis(oldPosition1, oldPosition2, n1, n2);
            if (!ApproximatelyZero(g) && !isFirstScale) {
                // Half the change of the finger gap in pixels is added: spreading the fingers by
                // 40 raises distance by 20.
                distance = std::clamp(distance + 0.5f * g, MinScaleDistance, MaxScaleDistance);
            }
            oldPosition1 = n1;
            oldPosition2 = n2;
            isFirstScale = false;
        }
        // isMoving remains false after a pinch, so the finger still on the screen does not pan
        // until a new touch begins.
        if (t0.phase == P::Ended || t1.phase == P::Ended) {
            isScaling = false;
            if (CameraMoveControl* mover = Mover()) {
                mover->NeedDamp = false;
            }
        }
    }
}

void TouchControl::LateUpdate() {
    engine::Transform* t = target.Get();
    if (t == nullptr) {
        return;
    }
    if (isMoving) {
        // x and z are totals since the touch began, so the goal is rebuilt from startPos; adding
        // them to the current position would count earlier movement again.
        const glm::vec3 offset = (t->Right() * x + t->Up() * z) * moveSpeed;
        if (!ApproximatelyZero(glm::length(offset))) {
            if (CameraMoveControl* mover = Mover()) {
                mover->MoveTo(startPos + offset);
            }
        }
    }
    if (isScaling && !isFirstScale) {
        if (isOrthographic) {
            if (engine::SceneCamera* camera = targetCamera.Get()) {
                camera->SetOrthographicSize(orthographicSize);
            }
        } else {
            distance = std::clamp(distance, MinScaleDistance, MaxScaleDistance);
            const glm::vec3 forward = t->Forward();
            // d is how far the camera already stands along its view from the binding position, and
            // only the difference is moved: with distance 20 and d 15 it advances 5. Sideways and
            // upward pans are perpendicular to forward and so survive the zoom.
            const float d = glm::dot(t->Position() - defaultPos, forward);
            t->SetPosition(t->Position() + (distance - d) * forward);
        }
    }
}

}  // namespace hx
