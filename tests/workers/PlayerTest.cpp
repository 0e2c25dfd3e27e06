// The player's builder: its skins (the product skin, one head part, bad skin ids and names),
// state playing with its completion, the row values, waking at house load, the cut-scene
// visibility, and the arrival points of its task manager.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/AdArchiveInfo.h"
#include "data/save/GameData.h"
#include "engine/anim/Animator.h"
#include "platform/AdPointsController.h"
#include "tasks/PlayerTaskManger.h"
#include "tests/tasks/StationFixture.h"
#include "ui/UIWorkerWaiting.h"
#include "workers/Player.h"

namespace hx::test {
namespace {

// Tests the player's builder in a loaded house that uses small config tables written by the
// fixture. SetUp puts the tables in place first, since the builder is made from them when Load
// brings up the house. State that is read during the load, such as the worn skin or resting, is
// written to the save before Load. After that the tests call the builder directly or trigger
// events on the shared bus, and compare the builder, the scene and the save. Listeners use the
// address of a local counter as their key and are removed before that counter goes out of scope.
EntityData_OrnamentCfg Skin(int id, const std::string& model, const std::string& texture,
                            int skin = 1) {
    EntityData_OrnamentCfg r;
    r.ID = id;
    r.Skin = skin;
    r.ModelName = model;
    r.Texture = texture;
    return r;
}

class PlayerTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        SetTables({StationRow(1101, 1, "120", 5)}, {2, 4}, {30, 60}, [](Tables& t) {
            // Each row serves a case: a skin whose model is the text "null", two ordinary skins
            // with a head, one whose names climb out of their folder, and an ornament, marked by
            // Skin 0.
            t.Set<EntityData_OrnamentCfgMgr>({Skin(1000, "null", "Player_Skin_1000"),
                                              Skin(1001, "Head_1001", "Player_Skin_1001"),
                                              Skin(900002, "Head_2", "Player_Skin_2"),
                                              Skin(900005, "../Head_2", "../x"),
                                              Skin(101101, "Ornament_101101", "", 0)});
            EntityData_PlayerCfg row;
            row.ID = 1;
            // This is the only builder row, so any other user level has none; the test of a
            // missing level row relies on that.
            row.Level = 1;
            row.BaseMoveSpeed = 5.0f;
            row.BaseLoadSpeed = 2.0f;
            row.BaseUnloadSpeed = 1.0f;
            // The quotes are part of the stored text, so reading the carried amount has to strip
            // them.
            row.BaseBrickNum = "\"120\"";
            row.Model = "Player_01";
            t.Set<EntityData_PlayerCfgMgr>({row});
        });
    }
    // Null when the house does not load or the factory has no builder, so callers check the result
    // before using it.
    Player* Load() {
        if (LoadHouse() == nullptr) {
            return nullptr;
        }
        return WorkersFactory::Instance().Player.Get();
    }
    // The head parts on the builder's head bone.
    static int HeadParts(Player& p) {
        // Counts in the scene, by name prefix, rather than asking the builder, so an old head left
        // on the bone is noticed. Without a head bone the count is 0.
        engine::Transform* head =
            p.AnimalController()->GetBoneTransform(engine::HumanBodyBones::Head);
        int n = 0;
        for (std::size_t i = 0; head != nullptr && i < head->ChildCount(); ++i) {
            n += head->GetChild(i)->GetGameObject().Name().rfind("Head_", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    // Reads the part the builder itself holds; an empty name means none. Used with HeadParts, it
    // shows whether the builder's record and the scene agree.
    static std::string HeadName(Player& p) {
        return p.HeadPart() != nullptr ? p.HeadPart()->Name() : std::string();
    }
};

TEST_F(PlayerTest, TheProductSkinIsWornAfterEveryLoadAndOwnedOnce) {
    PlayerDataInfo& info = Data().playerInfo;
    info.AvatarId = 900002;
    // With this purchase in the save, skin 1001 is worn in place of the saved 900002.
    info.PurchaseRecord = {"2002"};
    ASSERT_NE(Load(), nullptr);
    for (int load = 0; load < 2; ++load) {
        // The factory makes the builder again at every house load.
        if (load > 0) {
            WorkersFactory::Instance().InitWorkManState();
        }
        // Fetched again in each round, because a pointer from the round before would refer to the
        // builder that was replaced.
        Player* p = WorkersFactory::Instance().Player.Get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(HeadName(*p), "Head_1001");
        EXPECT_EQ(HeadParts(*p), 1);
    }
    // Counted after two builds, so a build that added the id again without looking would give 2.
    EXPECT_EQ(std::count(info.OwnedAvatarList.begin(), info.OwnedAvatarList.end(), 1001), 1);
    EXPECT_EQ(std::count(info.OwnedAvatarList.begin(), info.OwnedAvatarList.end(), 900002), 1);
}

TEST_F(PlayerTest, SwitchingSkinsKeepsOneHeadPartAndBadIdsChangeNothing) {
    // The model name of skin 1000 is "null", so the builder starts without a head.
    Data().playerInfo.AvatarId = 1000;
    Player* p = Load();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HeadParts(*p), 0);
    struct Case {
        EventArg id;
        const char* head;
        int parts;
    };
    // The cases run in order on one builder. A refused id therefore has to leave Head_1001, put on
    // by the second case, until the last case takes it off.
    const Case cases[] = {
        {EventArg(900002), "Head_2", 1},
        {EventArg("1001"), "Head_1001", 1},  // as text, as a bus argument may carry it
        {EventArg(101101), "Head_1001", 1},  // an ornament, not a skin: refused
        {EventArg(424242), "Head_1001", 1},  // no row: refused
        {EventArg(900005), "Head_1001", 1},  // names leaving the asset folders: not loaded
        {EventArg(1000), "", 0},             // "null": no head part
    };
    for (const Case& c : cases) {
        p->ChangeAvatarById({c.id});
        // Destroyed objects stay in the scene until they are flushed; without this the replaced
        // head could still be counted beside the new one.
        engine::Scene::Current()->FlushDestroyed();
        EXPECT_EQ(HeadName(*p), c.head);
        EXPECT_EQ(HeadParts(*p), c.parts);
    }
}

TEST_F(PlayerTest, AStateCompletesAfterItsClipAtTheCurrentSpeedAndIsNotRestartedWhilePlaying) {
    Player* p = Load();
    ASSERT_NE(p, nullptr);
    // The builder alone, without its cycle changing its state.
    PlayerTaskManger::Instance().Clear();
    // With no task on the builder, the states set below are the only ones it gets.
    p->CurTask(nullptr);
    engine::Animator* animator = p->AnimalController();
    ASSERT_NE(animator, nullptr);
    ASSERT_FLOAT_EQ(animator->GetClipLength("Watering"), 2.0f);
    // The clip lasts 2 s, so at double speed it ends after 1 s: 9 steps of 0.1 s are too few, and
    // 2 more pass the end.
    animator->SetSpeed(2.0f);
    // The refused call would add 100, so a completion that ran by mistake could not be taken for
    // the right one.
    int done = 0;
    p->SetState(WorkState::Watering, [&done] { ++done; });
    // The same state again while its clip plays: refused, its completion never runs.
    p->SetState(WorkState::Watering, [&done] { done += 100; });
    StepBy(0.1f, 9);
    EXPECT_EQ(done, 0);
    StepBy(0.1f, 2);
    EXPECT_EQ(done, 1);
    // Nothing is left waiting, so the refused completion was dropped and not kept for later.
    EXPECT_EQ(p->StateCompetedCount(), 0u);
    // After a full play the state may start again.
    p->SetState(WorkState::Watering, [&done] { ++done; });
    StepBy(0.1f, 11);
    EXPECT_EQ(done, 2);
}

TEST_F(PlayerTest, RowValuesAndAMissingLevelRow) {
    Player* p = Load();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCarryResourceValue(), "120");
    // GetPerGold gives the row's text as stored, unlike the carried value, which is the bare
    // number.
    EXPECT_EQ(p->GetPerGold(), p->Data->BaseBrickNum);
    EXPECT_FLOAT_EQ(p->BaseLoadSpeed(), 2.0f);
    // No way end reached since the way began: no wait; after the first, the row's load and
    // unload times.
    EXPECT_FLOAT_EQ(p->GetWorkWaitingTime(true), 0.0f);
    engine::GameObject* end = Scene().CreateObject("way end");
    // Beginning a way does not count as reaching an end, so the waiting time is still 0 here.
    p->StartMove({end}, nullptr);
    EXPECT_FLOAT_EQ(p->GetWorkWaitingTime(false), 0.0f);
    Data().playerInfo.CurrentBrickResources("999999");
    // The arrival is reported by hand instead of letting the builder walk. From then on false
    // gives the load time, 2, and true the unload time, 1.
    p->OnMoveReached(false, 0, false, glm::vec3(0.0f), glm::vec3(0.0f), false);
    EXPECT_FLOAT_EQ(p->GetWorkWaitingTime(false), 2.0f);
    EXPECT_FLOAT_EQ(p->GetWorkWaitingTime(true), 1.0f);
    const struct {
        const char* stored;
        const char* carried;
    } carries[] = {{"\"120\"", "120"}, {"45", "45"}, {"abc", "0"}, {"", "0"}, {"\"-3\"", "0"}};
    // Quoted and bare numbers both give the number; text that is no number, an empty text and a
    // negative amount all give "0".
    for (const auto& c : carries) {
        EntityData_PlayerCfg row;
        row.BaseBrickNum = c.stored;
        EXPECT_EQ(Player::CarryValue(&row), c.carried) << c.stored;
    }
    // A level without a builder row: the row the builder has stays.
    Data().playerInfo.UserLevel(7);
    // Level 7 finds no row, and Data must neither become null nor change, since other calls read
    // their values through it.
    p->UpgradePlayerLevel();
    ASSERT_NE(p->Data, nullptr);
    EXPECT_EQ(p->Data->ID, 1);
}

TEST_F(PlayerTest, RestingAtLoadTheBuilderStandsHiddenUntilWoken) {
    // Must be set before Load, because the builder takes up its resting state while the house
    // loads.
    Data().playerInfo.IsAnimalRest(true);
    Player* p = Load();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsRest());
    EXPECT_FALSE(p->GetTransform()->GetChild(0)->GetGameObject().ActiveSelf());
    int calls = 0;
    EventListenerManager::Instance().AddEventListener(
        "EventOnMovingHomeCall", &calls, [&calls](const EventArgs& a) {
            // Counts an event only if its first argument is a handle to a game object, so a call
            // with no or other arguments leaves the count at 0.
            calls += !a.empty() && a[0].Is<engine::Handle<engine::GameObject>>() ? 1 : 0;
        });
    EventListenerManager::Instance().Trigger("OnResumeRestWork");
    EXPECT_FALSE(p->IsRest());
    EXPECT_TRUE(p->Body()->GetGameObject().ActiveSelf());
    EXPECT_EQ(p->State(), WorkState::Run);
    EXPECT_EQ(calls, 1);
    // The listener refers to the local counter, so it is removed before the counter ends.
    EventListenerManager::Instance().RemoveEventListener(&calls);
}

TEST_F(PlayerTest, HiddenForACutSceneTheBuilderAndItsBarHide) {
    Player* p = Load();
    ASSERT_NE(p, nullptr);
    p->SetPlayerVisiable(false);
    // Hiding sets the scale to zero and does not switch the object off.
    EXPECT_EQ(p->GetTransform()->LocalScale(), glm::vec3(0.0f));
    UIWorkerWaiting* waiting = UIWorkerWaiting::Open();
    ASSERT_NE(waiting, nullptr);
    const std::int64_t id = p->GetGameObject()->InstanceId();
    waiting->OnInitPercentByInstanceId(id, &p->Body()->GetGameObject(), 5.0f, false, false, nullptr,
                                       p, WorkTaskType::WaitingForLoad);
    // The bar is looked up by the builder's instance id, the key it was registered under, each
    // time its scale is read.
    auto scale = [&] { return waiting->PercentDic().at(id).Get()->GetTransform().LocalScale(); };
    // The bar follows the builder when the game steps, not at the moment the builder is hidden, so
    // the scale is read after two steps.
    StepBy(1.0f / 30.0f, 2);
    EXPECT_EQ(scale(), glm::vec3(0.0f));
    p->SetPlayerVisiable(true);
    StepBy(1.0f / 30.0f, 2);
    EXPECT_EQ(scale(), glm::vec3(1.0f));
    EXPECT_EQ(p->GetTransform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(PlayerTest, ArrivalsFireTheAdPointOrTutorialConditionOfTheBuildIndex) {
    struct Case {
        int block;
        bool firstClick;
        EAdPointType point;
        int itemShop;
    };
    // The last column is the number of ItemShop events expected. Block 7 fires one with the
    // first-click flag set; block 2 with the same flag fires none, so the flag alone is not
    // enough.
    const Case cases[] = {
        {14, false, EAdPointType::BoxShop, 0},      {20, false, EAdPointType::BoxShop, 0},
        {10, false, EAdPointType::SuperBuilder, 0}, {7, true, EAdPointType::None, 1},
        {9, false, EAdPointType::None, 0},          {3, false, EAdPointType::AirDrop, 0},
        {2, true, EAdPointType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // A point already in the archive does not run again. Blocks 14 and 20 share BoxShop, so
        // without clearing, the second would add nothing.
        Data().playerInfo.AdPointArchive.clear();
        Data().otherInfo.FirstClickItemShopBtn = c.firstClick;
        int itemShop = 0;
        EventListenerManager::Instance().AddEventListener(
            "OnGuidConditionEvent", &itemShop, [&itemShop](const EventArgs& a) {
                itemShop +=
                    !a.empty() && a[0].Is<std::string>() && a[0].Get<std::string>() == "ItemShop"
                        ? 1
                        : 0;
            });
        PlayerTaskManger::TriggerArrivalPoints(c.block);
        EventListenerManager::Instance().RemoveEventListener(&itemShop);
        EXPECT_EQ(itemShop, c.itemShop);
        // A reference, so the size check after the second arrival reads the current archive and
        // not a copy.
        const auto& archive = Data().playerInfo.AdPointArchive;
        if (c.point == EAdPointType::None) {
            EXPECT_TRUE(archive.empty());
        } else {
            ASSERT_EQ(archive.size(), 1u);
            EXPECT_EQ(archive[0].type, static_cast<int>(c.point));
            EXPECT_TRUE(archive[0].isArchived);
            // A point runs once: a second arrival adds nothing.
            PlayerTaskManger::TriggerArrivalPoints(c.block);
            EXPECT_EQ(archive.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace hx::test
