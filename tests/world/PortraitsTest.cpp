// Character portraits: shared rigs and textures per key, the rig slots, the model chosen by id,
// models that arrive after their portrait went, and refused sizes.
#include <gtest/gtest.h>

#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Transform.h"
#include "tests/world/WorldFixture.h"
#include "world/CharacterShowMgr.h"

namespace hx::test {
namespace {

// Requests portraits from CharacterShowMgr and checks the rig, camera and texture behind them.
// SetUp loads worker and guest rows, which decide the model for an id. A request returns its
// texture at once, while the model is mounted in a later frame, so a test that looks for a model
// has to call Step first. Rigs are filed under a key of id or name, width and height, and the
// manager is a singleton, so TearDown empties it between tests.
EntityData_SpecialGuestInfoCfg GuestRow(int id, const std::string& prefab) {
    EntityData_SpecialGuestInfoCfg r;
    r.ID = id;
    r.PrefabName = prefab;
    return r;
}

class PortraitsTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Worker ids 100 and 10001 lie on either side of guest ids 5000 and 10000, so the rows
        // cover the edges where the source table changes.
        EntityData_ManCfg worker = Worker(100, "100");
        worker.Model = "WorkMan_02";
        EntityData_ManCfg other = Worker(10001, "10001");
        other.Model = "WorkMan_03";
        Tables()
            .Set<EntityData_ManCfgMgr>({worker, other})
            .Set<EntityData_SpecialGuestInfoCfgMgr>(
                {GuestRow(5000, "SpecialWorker_5001"), GuestRow(10000, "SpecialWorker_7006")})
            .Load();
    }
    void TearDown() override {
        // The rigs and pooled textures go while the app and its scene still exist, because the
        // base TearDown destroys the app first.
        CharacterShowMgr::ResetInstance();
        engine::RenderTexture::ClearTemporaryPool();
        AppFixture::TearDown();
    }
    static engine::Transform* Mount(engine::GameObject* go) { return &go->GetTransform(); }
};

TEST_F(PortraitsTest, TheSameIdAndSizeShareOneTextureAndRigAndTheModelArrivesLater) {
    CharacterShowMgr& mgr = CharacterShowMgr::Instance();
    engine::RenderTexture* a = mgr.GetCharacterShow(5000, 512, 512);
    engine::RenderTexture* b = mgr.GetCharacterShow(5000, 512, 512);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(CharacterShowMgr::Key("5003", 512, 512), "5003_512_512");
    EXPECT_EQ(CharacterShowMgr::Key("human_levelup", 512, 512), "human_levelup_512_512");
    EXPECT_EQ(mgr.RigCount(), 1u);
    engine::GameObject* mount = mgr.GetCharacterGOById(5000, 512, 512);
    ASSERT_NE(mount, nullptr);  // before the model arrived
    // No frame has run since the request, so the load has not been pumped and the mount is still
    // empty.
    EXPECT_EQ(mount->GetTransform().ChildCount(), 0u);
    engine::Transform* rig = mount->GetTransform().Parent();
    auto* camera = rig->Find("Camera")->GetGameObject().GetComponent<engine::SceneCamera>();
    EXPECT_EQ(camera->TargetTexture(), a);
    Step(2);
    ASSERT_EQ(mount->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(mount->GetTransform().GetChild(0)->GetGameObject().Name(), "SpecialWorker_5001");
    EXPECT_EQ(rig->Parent()->GetGameObject().Name(), "CharacterShowMgr");
    EXPECT_FLOAT_EQ(rig->Parent()->Position().y, 100.0f);

    // Another size is another rig and texture; releasing one empties it for every panel.
    EXPECT_NE(mgr.GetCharacterShow(5000, 256, 256), a);
    EXPECT_EQ(mgr.RigCount(), 2u);
    // Two requests were made for this key, yet one release removes the rig: requests are not
    // counted.
    mgr.ReleaseCharaterShow(5000, 512, 512);
    EXPECT_EQ(mgr.GetCharacterGOById(5000, 512, 512), nullptr);
    EXPECT_EQ(mgr.RigCount(), 1u);
}

TEST_F(PortraitsTest, TheModelIsChosenByTheRangeOfTheId) {
    struct Case {
        int id;
        const char* model;
    };
    // Ids below 100 share man_prefab, 100 and 10001 read the worker table, and 5000 and 10000 read
    // the guest table, so 10000 is still a guest. 4999 has no row and gives an empty name.
    for (const Case& c : {Case{99, "man_prefab"}, Case{0, "man_prefab"}, Case{100, "WorkMan_02"},
                          Case{5000, "SpecialWorker_5001"}, Case{10000, "SpecialWorker_7006"},
                          Case{10001, "WorkMan_03"}, Case{4999, ""}}) {
        EXPECT_EQ(CharacterShowMgr::ModelName(c.id), c.model) << c.id;
    }
}

TEST_F(PortraitsTest, AfterTheSecondOfThreeRigsIsReleasedTheNextTakesSlotThree) {
    CharacterShowMgr& mgr = CharacterShowMgr::Instance();
    for (int id : {100, 5000, 10001}) {
        mgr.GetCharacterShow(id, 128, 128);
    }
    mgr.ReleaseCharaterShow(5000, 128, 128);
    mgr.GetCharacterShow(99, 128, 128);
    engine::Transform* rig = mgr.GetCharacterGOById(99, 128, 128)->GetTransform().Parent();
    // Slots are 5 units apart, so slot three is at x = 15. The gap left by 5000 is not filled,
    // which keeps the new rig clear of the one still held by 10001.
    EXPECT_FLOAT_EQ(rig->LocalPosition().x, 15.0f);
    mgr.relocateNodes();
    // Three rigs are alive here: 100, 10001 and 99.
    EXPECT_EQ(mgr.count, 3);
    mgr.ReleaseAll();
    EXPECT_EQ(mgr.count, 0);
    EXPECT_EQ(mgr.RigCount(), 0u);
}

TEST_F(PortraitsTest, AModelArrivingAfterItsPortraitWasReleasedIsDestroyed) {
    CharacterShowMgr& mgr = CharacterShowMgr::Instance();
    mgr.GetCharacterShow(100, 128, 128);
    mgr.ReleaseCharaterShow(100, 128, 128);
    // The load was requested before the release, so these frames let it complete with no rig left
    // to mount on.
    Step(2);
    EXPECT_EQ(Scene().Find("WorkMan_02"), nullptr);
}

TEST_F(PortraitsTest, SizesOutsideOneTo4096AreRefused) {
    CharacterShowMgr& mgr = CharacterShowMgr::Instance();
    for (auto [w, h] : {std::pair{0, 512}, std::pair{512, -1}, std::pair{4097, 512}}) {
        // A fresh capture for each size makes the expected count 2, one error from each of the two
        // calls below.
        engine::LogCapture log;
        EXPECT_EQ(mgr.GetCharacterShow(100, w, h), nullptr);
        EXPECT_EQ(mgr.GetCharacterShowByGo(nullptr, "human", w, h, glm::vec3(0.0f)), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside"), 2);
    }
    EXPECT_EQ(mgr.RigCount(), 0u);
    // Both limits are themselves allowed: 4096 wide and 1 high.
    EXPECT_NE(mgr.GetCharacterShow(100, 4096, 1), nullptr);
}

TEST_F(PortraitsTest, APanelsOwnModelIsMountedOnlyWhenItsKeyIsNew) {
    CharacterShowMgr& mgr = CharacterShowMgr::Instance();
    engine::GameObject* own = Scene().CreateObject("own");
    mgr.GetCharacterShowByGo(own, "human_levelup", 512, 512, {0, 0.5f, 0});
    engine::GameObject* mount = mgr.GetCharacterGOByName("human_levelup", 512, 512);
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(own->GetTransform().Parent(), &mount->GetTransform());
    EXPECT_EQ(own->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
    engine::GameObject* second = Scene().CreateObject("second");
    mgr.GetCharacterShowByGo(second, "human_levelup", 512, 512, {0, 0, 0});
    // The key already has a rig, so the second object is left without a parent and stays with its
    // caller.
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
}

}  // namespace
}  // namespace hx::test
