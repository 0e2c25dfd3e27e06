/*
 * Builds the blocks of one booked step in timed stages: Init fixes the range of block indexes,
 * books the resources and starts the schedule for the given tag. Two drivers then lay the blocks:
 * StartProduction reschedules itself brick by brick, while BuildRest walks a range in one
 * coroutine after the digging or watering opening. Both go through CheckShowOrnament and
 * CheckOnBuildFinished as blocks are completed. The global BHURRY_PRODUCTION and the member
 * _working are set in Init and cleared in Finish or OnLeave.
 */
#include "tasks/SuperProduction.h"

#include <cmath>
#include <memory>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/PanelMarkers.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/const/ConstValue.h"
#include "data/save/HouseInfo.h"
#include "data/save/WorkStage.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "progression/ArchivementMgr.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr const char* kClass = "SuperProduction";

void Play(const char* iClip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iClip);
    }
}

// The first object of that name at any depth below iRoot.
engine::GameObject* FindDeep(engine::Transform* iRoot, const std::string& iName) {
    // Depth-first: a child's whole subtree is searched before its next sibling, so a deep match
    // under an early child wins over a shallow one further on.
    if (iRoot == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < iRoot->ChildCount(); ++i) {
        engine::Transform* child = iRoot->GetChild(i);
        if (child->GetGameObject().Name() == iName) {
            return &child->GetGameObject();
        }
        if (engine::GameObject* found = FindDeep(child, iName)) {
            return found;
        }
    }
    return nullptr;
}

int BrickCount(DogHouseController& iHouse, int iBlock) {
    if (iBlock < 0 || iBlock >= iHouse.BuildBlockCount()) {
        return 0;
    }
    engine::GameObject* go = iHouse.Blocks[static_cast<std::size_t>(iBlock)].Get();
    return go != nullptr ? static_cast<int>(go->GetTransform().ChildCount()) : 0;
}

}  // namespace

engine::GameObject* SuperProduction::Child(const std::string& iName) const {
    engine::Transform* t = GetTransform()->Find(iName);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

float SuperProduction::ClipLength(const char* iClip) const {
    engine::GameObject* build = Child(std::string(ConstValue::TAG_BUILDHOUSE));
    auto* animator = build != nullptr ? build->GetComponent<engine::Animator>() : nullptr;
    // The negated comparison sends zero, negative and NaN speeds here, ahead of the division
    // below. A 3 s clip at speed 2 gives 1.5 s; the 0 asks for no wait.
    if (animator == nullptr || !(animator->Speed() > 0.0f)) {
        return 0.0f;
    }
    return animator->GetClipLength(iClip) / animator->Speed();
}

void SuperProduction::After(float iSeconds, std::function<void()> iAction) {
    // Bound to the super builder: nothing runs once it is gone.
    StartRoutine(WaitTimeManager::Delay(iSeconds, std::move(iAction)));
}

void SuperProduction::Init(const std::string& tagName) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // Tested before any flag is set or UI hidden, so a failure here leaves nothing to undo.
    if (house == nullptr || house->HouseInfo == nullptr) {
        GameLog::Error(kClass, "Init():GetNewestHouse Failed!!");
        return;
    }
    ArchivementMgr::AchieveNewest();
    ConstValue::BHURRY_PRODUCTION = true;
    _working = true;
    // The UI hidden here comes back by one of three routes: Finish(true), the end of the entrance
    // clip in SuperBuildHouse, or the end of the leave clip in OnLeave. A new way out of the
    // schedule needs one of them.
    UIMgr::HideAllBut<ITipUI>();
    if (engine::GameObject* kind = Child(tagName)) {
        kind->SetActive(true);
    }
    CameraUtil::ResetCamera(1.0f);
    // Read before the booking below, which moves BuildIndex forward; read afterwards, the range
    // would start past the blocks to be built.
    const int curBlockIndex = house->HouseInfo->BuildIndex();
    // Exclusive end of the range: with BuildIndex 4 and GetCurrentBuildingIndex 3 it is 7, and
    // blocks 4, 5 and 6 are built.
    const int NextBlocks = curBlockIndex + HouseController::GetCurrentBuildingIndex();
    _nextBlocks = NextBlocks;
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(-1);
    HouseManager::Instance().WithHoldingBrickResources(
        std::to_string(row != nullptr ? row->ResRequired : 0), 0);
    EventListenerManager::Instance().Trigger("OnworkBenchUI");
    if (NextBlocks <= curBlockIndex || house->HouseInfo->BuildIndex() <= curBlockIndex) {
        // Nothing was booked (no step row, or a water block without its water row): there is
        // nothing to build, and the super builder leaves at once rather than waiting forever.
        GameLog::Warning(kClass, "Init():no step to build at " + std::to_string(curBlockIndex));
        Finish(true);
        return;
    }
    if (tagName == ConstValue::TAG_BUILDHOUSE) {
        SuperBuildHouse(tagName, curBlockIndex, NextBlocks);
    } else if (tagName == ConstValue::TAG_POTHOLING) {
        if (engine::GameObject* camera = Child("Camera")) {
            camera->GetTransform().SetLocalPosition(glm::vec3(0.0f, 7.3f, 10.0f));
            camera->GetTransform().SetLocalEulerAngles(glm::vec3(38.0f, -180.0f, 0.0f));
        }
        After(1.5f, [] { Play("Audio/super_builder_enter"); });
        After(2.2f, [this, curBlockIndex, NextBlocks] {
            StartRoutine(BuildRest(curBlockIndex, NextBlocks));
            StartRoutine(Shake(1.0f, 0.07f));
        });
        // The dig's start at 2.2 s plus the 1.0 s shake gives 3.2 s, so the camera goes off about
        // when the shake ends. A step built sooner destroys the object first.
        After(3.2f, [this] {
            for (const std::string& name :
                 {std::string(ConstValue::TAG_POTHOLING), std::string("Camera")}) {
                if (engine::GameObject* child = Child(name)) {
                    child->SetActive(false);
                }
            }
        });
    } else if (tagName == ConstValue::TAG_WATERING) {
        if (engine::GameObject* camera = Child("Camera")) {
            camera->GetTransform().LookAt(GetTransform()->Position());
        }
        SuperWatering(curBlockIndex, NextBlocks);
    }
}

void SuperProduction::DelayShakeCamera(float iDuration) {
    After(iDuration, [this] {
        Play("Audio/super_builder_enter");
        StartRoutine(Shake(0.8f, 0.5f));
    });
}

engine::Routine SuperProduction::Shake(float iDuration, float iStrength) {
    engine::GameObject* camera = Child("Camera");
    if (camera == nullptr) {
        co_return;
    }
    // The coroutine sleeps between frames and the camera may be destroyed meanwhile, so it is
    // fetched through the handle after each wait.
    engine::Handle<engine::GameObject> handle(camera);
    const glm::vec3 rest = camera->GetTransform().LocalPosition();
    // Ten swings a second around the rest position, fading out over the duration.
    float elapsed = 0.0f;
    while (elapsed < iDuration) {
        co_await engine::NextFrame{};
        engine::Scene* scene = engine::Scene::Current();
        // Without a current scene there is no frame time; adding the whole duration ends the loop
        // after this pass.
        elapsed += scene != nullptr ? scene->GetTime().DeltaTime() : iDuration;
        engine::GameObject* c = handle.Get();
        if (c == nullptr) {
            co_return;
        }
        // The last frame can overshoot iDuration, and the clamp keeps the fade from going
        // negative. For duration 1.0 and strength 0.07, at 0.525 s the sine is about 1 and the
        // fade 0.475, so the swing is about 0.033.
        const float fade = std::max(0.0f, 1.0f - elapsed / iDuration);
        const float swing = std::sin(elapsed * 62.83f) * iStrength * fade;
        c->GetTransform().SetLocalPosition(rest + glm::vec3(swing, 0.5f * swing, 0.0f));
    }
    if (engine::GameObject* c = handle.Get()) {
        c->GetTransform().SetLocalPosition(rest);
    }
}

void SuperProduction::SuperBuildHouse(const std::string& tagName, int curBlockIndex,
                                      int NextBlocks) {
    (void)tagName;
    DelayShakeCamera(1.2f);
    const std::string coin = EarningController::Instance().GetGoldPerBrick(curBlockIndex);
    // The camera goes off and the UI returns once the entrance clip has played, before the first
    // brick is laid.
    After(ClipLength("born"), [this, curBlockIndex, NextBlocks, coin] {
        if (engine::GameObject* camera = Child("Camera")) {
            camera->SetActive(false);
        }
        UIMgr::ShowAllBut<ITipUI>();
        StartProduction(curBlockIndex, NextBlocks, 0, coin);
    });
}

void SuperProduction::StartProduction(int CurBlocks, int NextBlocks, int stepIndex,
                                      const std::string& coin) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        // The booked bricks stay a reserved job of the house record, which the build loop lays
        // and pays at the next load; the super builder does not stay behind.
        GameLog::Error(kClass, "StartProduction():GetNewestHouse Failed!!");
        Finish(true);
        engine::Destroy(GetGameObject());
        return;
    }
    HouseManager& manager = HouseManager::Instance();
    // The kind is looked up at a block's first brick only; from step 1 on the block is known to be
    // a Build one. BuildOtherBlock comes back here with the following block, so a step can switch
    // between kinds.
    if (stepIndex == 0 && manager.GetCurrentWorkerTypeByIndex(CurBlocks) != WorkStage::Build) {
        BuildOtherBlock(CurBlocks, NextBlocks);
        return;
    }
    ++_productionCalls;
    manager.StartSuperProduction(CurBlocks, NextBlocks, stepIndex, coin);
    stepIndex += 1;
    std::string next = coin;
    // stepIndex already names the next brick. For a block of 3 bricks the calls with 0, 1 and 2
    // lay it, and the last sees 3 >= 3 and moves on. A block counted as 0 bricks still gets one
    // call above.
    if (stepIndex >= BrickCount(*house, CurBlocks)) {
        CheckShowOrnament(CurBlocks);
        CheckOnBuildFinished(CurBlocks);
        stepIndex = 0;
        CurBlocks += 1;
        // This second check, with the raised index, counts the block just laid as done: after the
        // last block the index equals _nextBlocks and the finish checks run.
        CheckOnBuildFinished(CurBlocks);
        // The next block is paid at its own price, as the builder pays it.
        if (CurBlocks < NextBlocks) {
            next = EarningController::Instance().GetGoldPerBrick(CurBlocks);
        }
    }
    if (CurBlocks >= NextBlocks) {
        ConstValue::BHURRY_PRODUCTION = false;
        OnLeave();
    }
    // The flag doubles as the chain's stop switch: OnLeave has cleared it when the range is used
    // up, and other code that clears it also ends the laying after the current brick.
    if (ConstValue::BHURRY_PRODUCTION) {
        After(BrickInterval, [this, CurBlocks, NextBlocks, stepIndex, next] {
            StartProduction(CurBlocks, NextBlocks, stepIndex, next);
        });
    }
}

void SuperProduction::BuildOtherBlock(int CurBlocks, int NextBlocks) {
    HouseManager& manager = HouseManager::Instance();
    auto next = [this, CurBlocks, NextBlocks] {
        CheckShowOrnament(CurBlocks);
        CheckOnBuildFinished(CurBlocks);
        CheckOnBuildFinished(CurBlocks + 1);
        if (CurBlocks + 1 >= NextBlocks) {
            ConstValue::BHURRY_PRODUCTION = false;
            OnLeave();
            return;
        }
        ConstValue::BHURRY_PRODUCTION = true;
        StartProduction(CurBlocks + 1, NextBlocks, 0,
                        EarningController::Instance().GetGoldPerBrick(CurBlocks + 1));
    };
    if (manager.GetCurrentWorkerTypeByIndex(CurBlocks) == WorkStage::Pothling) {
        StartRoutine(manager.StartSuperPothling(CurBlocks, CurBlocks + 1, next));
    } else {
        manager.StartSuperWatering(CurBlocks, NextBlocks, next);
    }
}

// Farm land is checked for the block before iFirst by the opening call, for each block but the
// last inside the loop, and for the last by the closing call. With iFirst 4 and iNext 7 the
// indexes passed are 3, 4, 5 and 6.
engine::Routine SuperProduction::BuildRest(int iFirst, int iNext) {
    CheckOnBuildFinished(iFirst);
    HouseManager& manager = HouseManager::Instance();
    for (int block = iFirst; block < iNext; ++block) {
        if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
            Finish(true);
            co_return;
        }
        const WorkStage stage = manager.GetCurrentWorkerTypeByIndex(block);
        if (stage == WorkStage::Pothling) {
            co_await manager.StartSuperPothling(block, block + 1, nullptr);
        } else if (stage == WorkStage::Build) {
            // Each block at its own price, as the builder pays it.
            const std::string coin = EarningController::Instance().GetGoldPerBrick(block);
            DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
            const int bricks = house != nullptr ? BrickCount(*house, block) : 0;
            for (int j = 0; j < bricks; ++j) {
                ++_productionCalls;
                manager.StartSuperProduction(block, iNext, j, coin);
                co_await engine::Seconds{BrickInterval};
            }
        } else {
            // Shared with the callback, so the flag stays valid even if this coroutine is gone
            // when the water is done. A callback that comes before the wait begins is not lost, as
            // the wait reads the flag.
            auto filled = std::make_shared<bool>(false);
            manager.StartSuperWatering(block, iNext, [filled] { *filled = true; });
            // A named awaiter: the routine keeps it while it waits.
            engine::Until watered{[filled] { return *filled; }};
            co_await watered;
        }
        CheckShowOrnament(block);
        if (block + 1 < iNext) {
            manager.CheckUnlockFarmLand(block);
        }
    }
    CheckOnBuildFinished(iNext);
    Finish(true);
    engine::Destroy(GetGameObject());
}

void SuperProduction::CheckShowOrnament(int CurrBlocks) {
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(CurrBlocks);
    if (row != nullptr && row->OrnamentID > 0) {
        EventListenerManager::Instance().Trigger("OnLoadOrnamentById", {EventArg(row->OrnamentID)});
    }
}

void SuperProduction::CheckOnBuildFinished(int canBuildIndex) {
    HouseManager& manager = HouseManager::Instance();
    // The step (and the house) is finished once, when the last block of the step is done: the
    // build index moved past the step when it was booked, so an earlier check would announce it
    // finished before its bricks are laid, and once per block.
    if (canBuildIndex >= _nextBlocks && !_finishChecked) {
        _finishChecked = true;
        manager.CheckStateFinished();
        manager.CheckBuildingFinished();
    }
    // Not covered by the latch above, so it runs at each call. StartProduction checks before and
    // after raising the index, so laying blocks 4 and 5 passes 3, 4, 4 and 5: the same index can
    // come twice.
    manager.CheckUnlockFarmLand(canBuildIndex - 1);
}

void SuperProduction::SuperWatering(int curBlock, int nextBlock) {
    After(1.5f, [this] {
        if (engine::GameObject* camera = Child("Camera")) {
            camera->SetActive(false);
        }
    });
    After(3.5f, [this, curBlock, nextBlock] {
        Play("Audio/water");
        if (engine::GameObject* water = FindDeep(GetTransform(), "SuperMan_Water")) {
            water->SetActive(true);
        }
        // The callback goes to the manager and, unlike the After routines, is not bound to this
        // component. The handle turns a late call into an early return, where a captured this
        // could point to a destroyed object.
        engine::Handle<engine::GameObject> self(GetGameObject());
        HouseManager::Instance().StartSuperWatering(
            curBlock, nextBlock, [self, curBlock, nextBlock] {
                engine::GameObject* go = self.Get();
                auto* me = go != nullptr ? go->GetComponent<SuperProduction>() : nullptr;
                if (me == nullptr) {
                    return;
                }
                me->CheckShowOrnament(curBlock);
                me->CheckOnBuildFinished(curBlock);
                if (curBlock + 1 < nextBlock) {
                    // The step's other blocks, each by its own kind.
                    me->StartRoutine(me->BuildRest(curBlock + 1, nextBlock));
                    return;
                }
                me->CheckOnBuildFinished(nextBlock);
                me->Finish(true);
                engine::Destroy(go);
            });
    });
}

void SuperProduction::OnLeave() {
    Play("Audio/super_builder_leave");
    if (engine::GameObject* build = Child(std::string(ConstValue::TAG_BUILDHOUSE))) {
        if (auto* animator = build->GetComponent<engine::Animator>()) {
            animator->SetTrigger("leave");
        }
    }
    ConstValue::BHURRY_PRODUCTION = false;
    _working = false;
    After(ClipLength("leave"), [this] {
        UIMgr::ShowAllBut<ITipUI>();
        engine::Destroy(GetGameObject());
    });
}

void SuperProduction::CountDownTime() {
    After(6.0f, [this] { OnLeave(); });
}

// Clears the working state but leaves the object alive; destroying it is a separate step for the
// caller. With _working false, a later OnDestroy does not run this again.
void SuperProduction::Finish(bool iShowTips) {
    _working = false;
    ConstValue::BHURRY_PRODUCTION = false;
    if (iShowTips) {
        UIMgr::ShowAllBut<ITipUI>();
    }
}

void SuperProduction::OnDestroy() {
    // A super builder that goes before its work is done leaves no flag behind.
    if (_working) {
        Finish(true);
    }
}

}  // namespace hx
