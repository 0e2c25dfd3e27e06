/*
 * Turns build-loop events into granted, placed and shown ornaments, and plays the raccoon
 * delivery. Start registers two handlers: one writes the house record and grants the ornament, the
 * other checks that record and has OrnamentManager show the model, so the grant has to come first
 * for the check to see the new placement. Both find the slot through GetIndexByOrnament. StartShow
 * is separate: it builds a path from the way points and hands it to Move, whose tween sequence
 * ends by loading the ornament and destroying the raccoon.
 */
#include "world/OrnamentController.h"

#include <algorithm>
#include <memory>

#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/RewardController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "world/HouseController.h"
#include "world/OrnamentManager.h"
#include "world/TemplateAsset.h"

namespace hx {

namespace {

// Null for an empty list or a first argument that is not an int, so handlers can ignore such
// events. The pointer refers into iArgs and must not outlive it.
const int* FirstInt(const EventArgs& iArgs) {
    return iArgs.empty() ? nullptr : std::get_if<int>(&iArgs[0]);
}

// Accepts a null root, so the result of one lookup can be passed straight into the next, as Move
// does with the model and its arm.
engine::GameObject* Child(engine::GameObject* iRoot, const char* iPath) {
    engine::Transform* t = iRoot != nullptr ? iRoot->GetTransform().Find(iPath) : nullptr;
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

void SetTrigger(const engine::Handle<engine::Animator>& iAnimator, const char* iName) {
    if (engine::Animator* animator = iAnimator.Get()) {
        animator->SetTrigger(iName);
    }
}

}  // namespace

void OrnamentController::Start() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // The CallbackPrm wrapper picks the callback form that receives the event's arguments, from
    // which the handler reads the ornament id.
    bus.AddEventListener(
        "OnGiveOrnamentById", this,
        EventListenerManager::CallbackPrm([this](const EventArgs& args) { OnGiveOrnament(args); }));
    bus.AddEventListener(
        "OnLoadOrnamentById", this,
        EventListenerManager::CallbackPrm([this](const EventArgs& args) { OnSendOrnament(args); }));
    raccons.clear();
}

void OrnamentController::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

int OrnamentController::GetIndexByOrnament(int iOrnamentId) {
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iOrnamentId);
    if (row == nullptr) {
        return 0;
    }
    const std::vector<int> slots = OrnamentManager::GetSlotTypes(HouseController::currentHouseId);
    const auto it = std::find(slots.begin(), slots.end(), row->Type);
    // With slot types {3, 5, 5} an ornament of type 5 gets slot 1, the first match. The result 0
    // means either the first slot or no match.
    return it != slots.end() ? static_cast<int>(it - slots.begin()) : 0;
}

void OrnamentController::OnGiveOrnament(const EventArgs& iArgs) {
    const int* id = FirstInt(iArgs);
    if (id == nullptr) {
        return;
    }
    if (EntityData_OrnamentCfgMgr::Instance().GetDataByID(*id) == nullptr) {
        LoggingBehaviour::E(this,
                            "OnGiveOrnament():ornament {0} has no row (house {1}), nothing granted",
                            *id, HouseController::currentHouseId);
        return;
    }
    HouseInfo* info = HouseController::GetHouseInfo(HouseController::currentHouseId, true);
    const int slot = GetIndexByOrnament(*id);
    // Tested before the record is written, so an ornament already owned changes neither the
    // placement nor the grant.
    if (GameDataManager::Instance().GetGameData().otherInfo.OrnamentsDic.contains(*id)) {
        return;
    }
    // One ornament per slot: when the slot already holds a placed one, that one stays and the
    // new ornament is only granted; the player places it in the editor.
    if (info == nullptr) {
        LoggingBehaviour::E(this,
                            "OnGiveOrnament():house {0} has no record; ornament {1} is granted "
                            "but not placed",
                            HouseController::currentHouseId, *id);
    } else if (!info->OrnamentIds().contains(slot)) {
        info->OrnamentIds()[slot] = *id;
    } else {
        LoggingBehaviour::I(this,
                            "OnGiveOrnament():slot {0} of house {1} holds ornament {2}; {3} "
                            "is granted, not placed",
                            slot, HouseController::currentHouseId, info->OrnamentIds()[slot], *id);
    }
    // Reached with or without a placement. If slot 2 holds ornament 11 and ornament 12 of the same
    // slot arrives, the record keeps 11 and 12 is still granted.
    RewardController::SendOrnament(*id, true);
}

void OrnamentController::OnSendOrnament(const EventArgs& iArgs) {
    const int* id = FirstInt(iArgs);
    if (id == nullptr) {
        return;
    }
    const int slot = GetIndexByOrnament(*id);
    // Only the ornament placed in the slot is shown there, never one over it.
    HouseInfo* info = HouseController::GetHouseInfo(HouseController::currentHouseId, true);
    // Only a different ornament in the slot stops the display: with 11 placed, an event for 12
    // returns and one for 11 goes on. A missing record or an empty slot lets the ornament through.
    if (info != nullptr) {
        const auto placed = info->OrnamentIds().find(slot);
        if (placed != info->OrnamentIds().end() && placed->second != *id) {
            return;
        }
    }
    sendOrnament(slot, *id);
}

void OrnamentController::sendOrnament(int iIndex, int iId) {
    OrnamentManager::Instance().LoadOneOrnaments(iIndex, iId);
}

void OrnamentController::StartShow() {
    engine::GameObject* raccoon = CreateRaccons();
    if (raccoon == nullptr) {
        return;
    }
    // The show uses the second entry of wayPoints, so a list with a single entry counts as having
    // no path.
    engine::Transform* points = wayPoints.size() > 1 ? wayPoints[1].Get() : nullptr;
    if (points == nullptr || points->ChildCount() < 2) {
        LoggingBehaviour::E(this,
                            "StartShow():the show needs a second way point with at least two "
                            "points");
        // The raccoon was made before the path was checked, so it has to be removed again here.
        engine::Destroy(raccoon);
        return;
    }
    std::vector<glm::vec3> path;
    // Stops one short of the end, because the last child is the drop target. Four children give a
    // path of three points and one target; two children give a single point, so the walk takes no
    // time.
    for (std::size_t i = 0; i + 1 < points->ChildCount(); ++i) {
        path.push_back(points->GetChild(i)->Position());
    }
    const glm::vec3 target = points->GetChild(points->ChildCount() - 1)->Position();
    Move(raccoon, std::move(path), target, kShowSlot, kShowOrnament);
}

engine::GameObject* OrnamentController::CreateRaccons() {
    engine::GameObject* raccoon =
        TemplateAsset::Make("OrnamentController", racconBundle, raccon,
                            &GetGameObject()->GetTransform(), nullptr, "CreateRaccons()");
    if (raccoon != nullptr) {
        raccoon->GetTransform().SetLocalScale(glm::vec3(1.0f));
        raccons.emplace_back(raccoon);
    }
    return raccoon;
}

// Plays the delivery as timed steps: walk the path, turn to the target, drop, let the box fly,
// show the ornament, run back. The last steps are started from inside a callback, because their
// timing depends on where the box is by then.
void OrnamentController::Move(engine::GameObject* iRaccoon, std::vector<glm::vec3> iPath,
                              glm::vec3 iTarget, int iSlot, int iOrnamentId) {
    if (iRaccoon == nullptr || iPath.empty()) {
        return;
    }
    engine::Transform& body = iRaccoon->GetTransform();
    body.SetPosition(iPath.front());
    std::vector<glm::vec3> back(iPath.rbegin(), iPath.rend());
    float length = 0.0f;
    // Sums the straight distances between points as a measure of the curved path. Segments of 6
    // and 9 units at speed 3 give a walk of 5 seconds; the way back uses the same time.
    for (std::size_t i = 1; i < iPath.size(); ++i) {
        length += glm::distance(iPath[i - 1], iPath[i]);
    }
    // A speed of zero or less gives a duration of 0 instead of a division by zero.
    const float walk = manSpeed > 0.0f ? length / manSpeed : 0.0f;

    engine::GameObject* model = Child(iRaccoon, "model");
    engine::Handle<engine::Animator> animator(
        model != nullptr ? model->GetComponent<engine::Animator>() : nullptr);
    engine::Handle<engine::GameObject> box(Child(iRaccoon, "Cube"));
    // Hangs the box on the arm bone so that it moves with the walk animation; without that bone it
    // stays where the template has it.
    if (engine::GameObject* hand = Child(model, "Body/RightUpperArm/RightLowerArm");
        hand != nullptr && box) {
        box->GetTransform().SetParent(&hand->GetTransform());
    }
    // The callbacks run seconds later, when the objects may be gone, so they hold handles and test
    // them instead of keeping raw pointers.
    engine::Handle<engine::GameObject> raccoon(iRaccoon);
    const engine::PathOptions along{engine::CatmullRomPath::kDefaultResolution, 0.1f};
    const float boxSpeed = objSpeed;

    engine::TweenManager& tweens = engine::TweenManager::Instance();
    engine::SequenceHandle show = tweens.CreateSequence();
    show.SetTarget(iRaccoon);
    show.AppendCallback([animator, box] {
        SetTrigger(animator, "Walk");
        if (box) {
            box->SetActive(true);
        }
    });
    show.Append(tweens.Path(&body, iPath, walk, along).SetEase(engine::Ease::Linear));
    show.Append(tweens.LookAt(&body, iTarget, 0.3f));
    show.AppendCallback([animator] { SetTrigger(animator, "Drop"); });
    // Leaves time for the drop animation before the box is let go.
    show.AppendInterval(0.7f);
    // The box flies from where the hand holds it, so its flight is timed when it lets go.
    show.AppendCallback(
        [raccoon, box, animator, back, walk, along, iTarget, iSlot, iOrnamentId, boxSpeed] {
            engine::GameObject* self = raccoon.Get();
            engine::GameObject* cube = box.Get();
            if (self == nullptr) {
                return;
            }
            // Shared ending, run when the box lands, or directly when there is no box. The
            // ornament is loaded before the raccoon is tested, so it does not depend on the
            // raccoon still being there.
            auto runBack = [raccoon, box, animator, back, walk, along, iSlot, iOrnamentId] {
                if (box) {
                    box->SetActive(false);
                }
                OrnamentManager::Instance().LoadOneOrnaments(iSlot, iOrnamentId);
                SetTrigger(animator, "Run");
                engine::GameObject* walker = raccoon.Get();
                if (walker == nullptr) {
                    return;
                }
                engine::TweenManager::Instance()
                    .Path(&walker->GetTransform(), back, walk, along)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([raccoon] { engine::Destroy(raccoon.Get()); });
            };
            if (cube == nullptr) {
                runBack();
                return;
            }
            // Takes the box off the arm, so the arm's animation no longer moves it while the tween
            // does.
            cube->GetTransform().SetParent(&self->GetTransform());
            const float distance = glm::distance(cube->GetTransform().Position(), iTarget);
            engine::TweenManager::Instance()
                .Move(&cube->GetTransform(), iTarget, boxSpeed > 0.0f ? distance / boxSpeed : 0.0f)
                .OnComplete(runBack);
        });
}

}  // namespace hx
