// The worker model: creation, data, speeds and the walking pace, release, the current task's
// event, role tests, the gear mask, carried goods and the state setters without a controller.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/template/Template.h"
#include "tests/tasks/TaskFixture.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"
#include "world/FootStepManager.h"

namespace hx::test {
namespace {

// MakeWorker alone gives a body but no animation controller. Equipped adds the controller and the
// gear for the tests that need them, and Shown reads the gear back in the order in which Equipped
// lists it.
class WorkerBaseTest : public TaskFixture {
  protected:
    // A worker with a body, an animation controller with the given clips and every gear object.
    TestWorker* Equipped() {
        TestWorker* w = MakeWorker();
        engine::Transform* body = w->Body();
        body->GetGameObject().AddComponent<engine::Animator>(
            Player::MakeController({{"Run", 0.8f}, {"PickBox", 1.0f}, {"Idle", 1.0f}}));
        const char* names[] = {"wrickGO",     "shovelGO",        "bottleGO",
                               "waterGO",     "woodGO",          "stoneGO",
                               "FisherRunGo", "FisherFishingGo", "FisherFishEndGo"};
        // This list runs in step with names: entry i receives the object called names[i]. It also
        // follows the mask bits, so 1 is the wrick, 2 the shovel, 4 the bottle and 256 the last
        // entry. A change of order here has to be made in Shown and in the mask cases too.
        engine::Handle<engine::GameObject>* slots[] = {
            &w->wrickGO, &w->shovelGO,    &w->bottleGO,        &w->waterGO,        &w->woodGO,
            &w->stoneGO, &w->FisherRunGo, &w->FisherFishingGo, &w->FisherFishEndGo};
        for (std::size_t i = 0; i < 9; ++i) {
            engine::GameObject* go = Scene().CreateObject(names[i], w->GetTransform());
            *slots[i] = engine::Handle<engine::GameObject>(go);
        }
        return w;
    }
    // Reads each object's own active flag, whatever the state of its parents. Each slot must still
    // hold an object, so this cannot be called once a piece of gear is destroyed.
    static std::vector<bool> Shown(TestWorker* w) {
        std::vector<bool> out;
        for (auto* slot :
             {&w->wrickGO, &w->shovelGO, &w->bottleGO, &w->waterGO, &w->woodGO, &w->stoneGO,
              &w->FisherRunGo, &w->FisherFishingGo, &w->FisherFishEndGo}) {
            out.push_back(slot->Get()->ActiveSelf());
        }
        return out;
    }
};

TEST_F(WorkerBaseTest, ATemplateWithoutModelLogsOnceAndHasNoBody) {
    engine::GameObject* go = Scene().CreateObject("bare");
    // The capture starts before AddComponent, because the error is logged while the component is
    // being added.
    engine::LogCapture log;
    auto* w = go->AddComponent<TestWorker>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"model\""), 1);
    EXPECT_EQ(w->Body(), nullptr);
    EXPECT_EQ(w->AnimalController(), nullptr);
    w->SetRun();
    EXPECT_TRUE(w->played.empty());
}

TEST_F(WorkerBaseTest, InitByDataNeedsARowAndSetsEveryFactorToOne) {
    engine::GameObject* go = Scene().CreateObject("w");
    // The model child has to exist before the component is added, since that is when the worker
    // looks for it.
    Scene().CreateObject("model", &go->GetTransform());
    auto* w = go->AddComponent<TestWorker>();
    engine::LogCapture log;
    EXPECT_FALSE(w->InitByData(nullptr, glm::vec3(1.0f), false));
    EXPECT_TRUE(log.Contains("InitData():There is no data exist in excel file(EntityData_Man)!!"));
    // Any row that is not null will do here, so the address of an int is passed.
    const int row = 1;
    ASSERT_TRUE(w->InitByData(&row, glm::vec3(2, 0, 3), false));
    EXPECT_EQ(w->BornPos(), glm::vec3(2, 0, 3));
    for (float rate : {w->MoveSpeedRate(), w->BuildSpeedRate(), w->DigSpeedRate(),
                       w->WateringSeedRate(), w->LoadRate(), w->UnLoadRate()}) {
        EXPECT_EQ(rate, 1.0f);
    }
    EXPECT_EQ(w->MoveSpeed(), w->BaseMoveSpeed());
}

TEST_F(WorkerBaseTest, ReadingMoveSpeedKeepsTheWalkingAnimationInPace) {
    TestWorker* w = Equipped();
    w->speed = 5.0f;
    // Reading MoveSpeed is what sets the animator's speed, so the read has to come before each
    // animator check. The ratio is 0.52: speed 5 gives 2.6, and a rate of 2 doubles both, to 10
    // and 5.2.
    EXPECT_EQ(w->MoveSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(w->AnimalController()->Speed(), 2.6f);
    w->MoveSpeedRate(2.0f);
    EXPECT_EQ(w->MoveSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(w->AnimalController()->Speed(), 5.2f);
}

TEST_F(WorkerBaseTest, ReleaseIsDoneOnceAndRaisesTheTaskEvent) {
    TestWorker* w = Equipped();
    int changes = 0;
    EventListenerManager::Instance().AddEventListener("OnBuildStateChange", this,
                                                      [&] { ++changes; });
    EXPECT_TRUE(w->Release());
    EXPECT_TRUE(w->IsReleased());
    EXPECT_EQ(changes, 1);
    // A second Release still returns true but raises no event, so repeating it does not disturb
    // the listeners.
    EXPECT_TRUE(w->Release());
    EXPECT_EQ(changes, 1);
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(WorkerBaseTest, RoleTests) {
    struct Case {
        WorkerType type;
        bool player, normal, special;
    };
    const Case cases[] = {{WorkerType::Player, true, false, false},
                          {WorkerType::Normal, false, true, false},
                          {WorkerType::Fisher, false, false, true},
                          {WorkerType::Passenger, false, false, true},
                          {WorkerType::Unkown, false, false, false}};
    // One worker serves all the cases, as its role is worked out from the type at each call.
    // Unkown belongs to no group, yet UpdateMoney is true for it, because that test excludes
    // normal workers alone.
    TestWorker* w = MakeWorker();
    for (const Case& c : cases) {
        w->type = c.type;
        EXPECT_EQ(w->IsPlayer(), c.player) << static_cast<int>(c.type);
        EXPECT_EQ(w->IsNormalWorker(), c.normal) << static_cast<int>(c.type);
        EXPECT_EQ(w->IsSpecialWorker(), c.special) << static_cast<int>(c.type);
        EXPECT_EQ(w->UpdateMoney(), !c.normal);
    }
    // Pins the number behind the name, so a renumbered enum fails here.
    EXPECT_EQ(static_cast<int>(WorkerType::Player), 17);
}

TEST_F(WorkerBaseTest, GearMaskShowsExactlyItsBits) {
    TestWorker* w = Equipped();
    struct Case {
        int mask;
        std::vector<bool> shown;
    };
    // 6 is 2 + 4, the shovel and the bottle; 1 + 16 + 256 picks the first, fifth and ninth. The
    // masks go to the same worker in turn, so the third case also shows that a new mask hides what
    // the one before it had shown.
    const Case cases[] = {
        {0, {false, false, false, false, false, false, false, false, false}},
        {6, {false, true, true, false, false, false, false, false, false}},
        {1 | 16 | 256, {true, false, false, false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        w->ShowEquipments(c.mask);
        EXPECT_EQ(Shown(w), c.shown) << c.mask;
    }
    // Missing gear is skipped.
    engine::DestroyImmediate(w->shovelGO.Get());
    w->ShowEquipments(2);
}

TEST_F(WorkerBaseTest, FisherOnlySettersChangeNothingOnOthers) {
    TestWorker* w = Equipped();
    // The wrick is shown beforehand, so a setter that touched the gear for a worker of another
    // type would be noticed.
    w->ShowEquipments(1);
    w->SetFisherRun();
    w->SetFishEnd(nullptr, 1.0f);
    EXPECT_TRUE(w->played.empty());
    EXPECT_TRUE(w->wrickGO->ActiveSelf());
    w->type = WorkerType::Fisher;
    w->SetFisherRun();
    EXPECT_EQ(w->State(), WorkState::FisherRun);
    EXPECT_TRUE(w->FisherRunGo->ActiveSelf());
}

TEST_F(WorkerBaseTest, SettersWithoutAControllerCompleteAtOnce) {
    TestWorker* w = MakeWorker();
    // The test worker is told not to complete states by itself, so the one completion counted
    // comes from the setter's own path without a controller.
    w->completeStates = false;
    int done = 0;
    engine::LogCapture log;
    w->SetPothling([&] { ++done; }, 1.0f, false);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("SetPothling()!!!!"));
}

// Sowing shows the shipped seed effect at the sowing spot while the worker sows, logs nothing,
// and removes the effect when the sowing is done.
TEST_F(WorkerBaseTest, SowingShowsTheShippedSeedEffectUntilItIsDone) {
    engine::AssetManager::Instance().SetRoot(HALVORNIX_ASSETS_DIR);
    TestWorker* w = Equipped();
    w->wrickGO->SetActive(false);
    engine::LogCapture log;
    const glm::vec3 spot(2.0f, 0.0f, -1.5f);
    w->completeStates = false;  // still sowing
    w->SetSowing(spot, nullptr, "");
    EXPECT_EQ(w->State(), WorkState::Collect);
    EXPECT_TRUE(w->wrickGO->ActiveSelf());
    engine::Transform* effect = w->GetTransform()->Find("Effect_Sowing");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Position(), spot);
    EXPECT_NE(effect->Find("seed0"), nullptr);
    // Four steps of 0.25 make one second. Finding the same pointer afterwards shows that the
    // effect was neither removed nor made anew.
    StepBy(0.25f, 4);  // the seeds keep falling while the worker sows
    ASSERT_EQ(w->GetTransform()->Find("Effect_Sowing"), effect);
    // This sowing is left unfinished, so its effect is removed by hand. The step after it lets the
    // removal take hold; otherwise the last Find could meet this old effect.
    engine::Destroy(&effect->GetGameObject());
    StepBy(0.02f);

    w->completeStates = true;  // a sowing that ends at once
    int done = 0;
    w->SetSowing(
        spot, [&] { ++done; }, "");
    StepBy(0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w->GetTransform()->Find("Effect_Sowing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WorkerBaseTest, CarriedGoodsSitInTheHolderAndGoWithTheirHelpers) {
    TestWorker* w = Equipped();
    engine::Transform& holder = w->wrickGO->GetTransform();
    w->wrickGO->SetName("wrick_zhulou");
    engine::GameObject* anchor = Scene().CreateObject("anchor", &holder);
    // The held goods must take over this offset, 0.2 up in the holder's space.
    anchor->GetTransform().SetLocalPosition(glm::vec3(0, 0.2f, 0));
    Scene().CreateObject("basket_ZhuLou", &holder);
    Scene().CreateObject("leftover", &holder);
    engine::GameObject* brick = Scene().CreateObject("brick_soil");
    w->SetGoodsForHandle(&brick->GetTransform());
    engine::GameObject* held = w->HandleGoods();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(&held->GetTransform().Parent()->GetGameObject(), w->wrickGO.Get());
    EXPECT_EQ(held->GetTransform().LocalScale(), glm::vec3(0.2f));
    EXPECT_EQ(held->GetTransform().LocalPosition(), glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(w->State(), WorkState::Handle);
    w->ReleaseHandleGoods();
    EXPECT_EQ(w->HandleGoods(), nullptr);
    // The names are read with no step after the release, so the goods and the extra child must
    // have left the holder by the time the call returns. The anchor and the basket stay.
    std::vector<std::string> left;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        left.push_back(holder.GetChild(i)->GetGameObject().Name());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"anchor", "basket_ZhuLou"}));
}

TEST_F(WorkerBaseTest, TheBuilderTemplatePlaysEveryStateItEnters) {
    engine::AssetManager::Instance().SetRoot(HALVORNIX_ASSETS_DIR);
    std::string error;
    auto tpl = engine::Template::LoadFile(
        std::string(HALVORNIX_ASSETS_DIR) + "/bundles/workman_prefab/Player_01.json", &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    engine::GameObject* go = engine::Instantiate(*tpl, Scene());
    auto* player = go->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    engine::Animator* animator = player->AnimalController();
    ASSERT_NE(animator, nullptr);
    // A clip is looked up by its state's name, so each name here needs a clip in the template; a
    // length above 0 shows that there is one.
    for (WorkState s :
         {WorkState::Idle, WorkState::Wait, WorkState::Run, WorkState::Handle,
          WorkState::HandleSwim, WorkState::Swim, WorkState::Pothling, WorkState::Watering,
          WorkState::DropBox, WorkState::PickBox, WorkState::PickBoxIdle, WorkState::LevelUp}) {
        EXPECT_GT(animator->GetClipLength(WorkStateName(s)), 0.0f) << WorkStateName(s);
    }
    EXPECT_NE(player->wrickGO.Get(), nullptr);
    EXPECT_NE(player->shovelGO.Get(), nullptr);
    EXPECT_NE(player->bottleGO.Get(), nullptr);
    EXPECT_NE(player->Body()->Find("RightHand"), nullptr);
    player->ShowEquipments(6);
    EXPECT_TRUE(player->shovelGO->ActiveSelf());
    EXPECT_FALSE(player->wrickGO->ActiveSelf());
    // The shovel is moved, not replaced: the same handle now has the RightHand node as its parent.
    player->ChangeSholveHand(true);
    EXPECT_EQ(player->shovelGO->GetTransform().Parent(), player->Body()->Find("RightHand"));
}

// Walking leaves footprints: the builder's run clip raises a step of each foot, and each step
// puts a footprint under that foot's bone.
TEST_F(WorkerBaseTest, TheBuildersRunLeavesAFootprintUnderEachFoot) {
    engine::AssetManager::Instance().SetRoot(HALVORNIX_ASSETS_DIR);
    std::string error;
    auto tpl = engine::Template::LoadFile(
        std::string(HALVORNIX_ASSETS_DIR) + "/bundles/workman_prefab/Player_01.json", &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    engine::GameObject* go = engine::Instantiate(*tpl, Scene());
    auto* player = go->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    engine::Animator* animator = player->AnimalController();
    ASSERT_NE(animator, nullptr);
    engine::Transform* left = animator->GetBoneTransform(engine::HumanBodyBones::LeftFoot);
    engine::Transform* right = animator->GetBoneTransform(engine::HumanBodyBones::RightFoot);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NE(animator->GetBoneTransform(engine::HumanBodyBones::RightLowerArm), nullptr);
    // The builder stands away from the origin, so a footprint put at the origin would not match
    // the foot's x.
    go->GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    StepBy(0.02f);
    // Counts the active children only, so a spent print that stays in the container switched off
    // is left out.
    auto activePrints = [] {
        std::vector<glm::vec3> at;
        engine::Transform& box = FootStepManager::Instance().modelContainer()->GetTransform();
        for (std::size_t i = 0; i < box.ChildCount(); ++i) {
            if (box.GetChild(i)->GetGameObject().ActiveSelf()) {
                at.push_back(box.GetChild(i)->Position());
            }
        }
        return at;
    };
    EXPECT_TRUE(activePrints().empty());
    animator->Play("Run", 0, 0.0f);
    StepBy(0.05f, 6);  // past the first step (a quarter of the clip)
    std::vector<glm::vec3> prints = activePrints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_NEAR(prints[0].x, left->Position().x, 1e-3f);
    // This makes 0.7 seconds in all. The first print is less than a second old, so it must still
    // be there beside the second.
    StepBy(0.05f, 8);  // past the second step
    prints = activePrints();
    ASSERT_EQ(prints.size(), 2u);
    // The order of the children does not tell which foot made a print, so the two are told apart
    // by x, the right foot having the larger one.
    EXPECT_NEAR(std::max(prints[0].x, prints[1].x), right->Position().x, 1e-3f);
    EXPECT_NEAR(std::min(prints[0].x, prints[1].x), left->Position().x, 1e-3f);
    StepBy(0.1f, 12);  // a footprint lasts a second; the running clip keeps stepping
    // After 1.9 seconds in all, the first two prints are more than a second old and gone, so those
    // counted come from later strides. Their number varies with the point the clip has reached,
    // hence a range.
    EXPECT_LE(activePrints().size(), 3u);
    EXPECT_GE(activePrints().size(), 1u);
}

}  // namespace
}  // namespace hx::test
