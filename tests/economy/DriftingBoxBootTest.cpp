// The drifting box in the booted game on house 1001: it comes out once the highest worker is of
// level 4, floats along the house's path clip, and a tap on it (not a drag, not through a
// "pCube3" collider in front) opens the tips popup; leaving the popup restarts the countdown at
// 60 to 179 whole seconds, a finished house takes it away, and nothing runs in the event scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/TestScipt.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "economy/DriftingBox.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/view/SceneRenderer.h"
#include "platform/QelSdk.h"
#include "tests/economy/HudBootFixture.h"
#include "ui/UITipsLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseRenderList.h"
#include "world/WorldHouseController.h"

namespace hx::testing {
namespace {

class DriftingBoxBootTest : public HudBootFixture {
  protected:
    void SetUp() override {
        HudBootFixture::SetUp();
        Player().MaxItemId(1004);  // a level-4 worker
    }
    void TearDown() override {
        ConstValue::TOUCHED_ANIMALS = false;
        BuildingManager::Instance().isEventScene = false;
        TestScipt::isShowAd = true;
        HudBootFixture::TearDown();
    }
    // Brings the box out as the house set-up does and waits until it floats.
    DriftingBox* BoxOut() {
        DriftingBox::InitForHouse(false);
        DriftingBox* box = DriftingBox::Find();
        if (box == nullptr) {
            return nullptr;
        }
        StepUntil([box] { return box->boxGO.Get() != nullptr && !box->ClipName().empty(); }, 3.0);
        return box->boxGO.Get() != nullptr ? box : nullptr;
    }
    static std::vector<engine::RaycastHit> HitsOn(std::vector<engine::GameObject*> iObjects) {
        std::vector<engine::RaycastHit> hits;
        for (engine::GameObject* go : iObjects) {
            engine::RaycastHit h;
            h.collider = go->GetComponent<engine::BoxCollider>();
            hits.push_back(h);
        }
        return hits;
    }
};

TEST_F(DriftingBoxBootTest, TheBoxFloatsAlongItsHousesPathClip) {
    DriftingBox* box = BoxOut();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isStop);
    EXPECT_EQ(box->ClipName(), "h1001_DriftingPath");
    engine::Transform& t = box->boxGO.Get()->GetTransform();
    // Round the house at about 6 units from its middle, above the ground, and moving.
    float least = 100.0f;
    float most = 0.0f;
    const glm::vec3 start = t.Position();
    float travelled = 0.0f;
    for (int i = 0; i < 24; ++i) {
        const glm::vec3 before = t.Position();
        Step(30);
        const glm::vec3 at = t.Position();
        travelled += glm::distance(before, at);
        const float r = glm::length(glm::vec2(at.x, at.z));
        least = std::min(least, r);
        most = std::max(most, r);
        EXPECT_GT(at.y, 1.0f);
    }
    EXPECT_GT(least, 4.5f);
    EXPECT_LT(most, 6.5f);
    EXPECT_GT(travelled, 20.0f);
    EXPECT_LT(glm::distance(start, t.Position()), 1.0f) << "one loop in 24 s";
    // A second set-up while it floats brings no second box.
    engine::GameObject* first = box->boxGO.Get();
    DriftingBox::InitForHouse(false);
    Step(5);
    EXPECT_EQ(box->boxGO.Get(), first);
}

TEST_F(DriftingBoxBootTest, OnlyAPlainTapOnTheBoxOpensTheTips) {
    DriftingBox* box = BoxOut();
    ASSERT_NE(box, nullptr);
    engine::GameObject* go = box->boxGO.Get();
    engine::GameObject* shield = app->GetScene().CreateObject("pCube3_rock");
    shield->AddComponent<engine::BoxCollider>();
    engine::GameObject* other = app->GetScene().CreateObject("Tree");
    other->AddComponent<engine::BoxCollider>();
    struct Case {
        const char* name;
        std::vector<engine::GameObject*> hits;
        bool tapFlag;
        bool opens;
    };
    for (const Case& c : {
             Case{"a drag that ends over the box", {go}, false, false},
             Case{"a pCube3 collider in front", {shield, go}, true, false},
             Case{"nothing on the box", {other}, true, false},
             Case{"a pCube3 collider behind", {other, go, shield}, true, true},
         }) {
        SCOPED_TRACE(c.name);
        ConstValue::TOUCHED_ANIMALS = c.tapFlag;
        box->OnReleased(HitsOn(c.hits));
        Step(2);
        EXPECT_EQ(UIMgr::GetPanel<UITipsLayer>() != nullptr, c.opens);
    }
    const auto& logged = QelSdk::LoggedEvents();
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const auto& e) { return e.first == "treasure_click"; }),
              1);
    EXPECT_EQ(box->boxGO.Get(), go) << "it floats on while the popup is open";
}

TEST_F(DriftingBoxBootTest, ATapInTheGameOpensTheTipsAndLeavingThemRestartsTheCountdown) {
    engine::ScriptedInputSource script;
    engine::Input input(&script);
    app->AddHook(engine::FramePhase::Input, [&input] { input.BeginFrame(); });
    DriftingBox* box = BoxOut();
    ASSERT_NE(box, nullptr);
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    ConstValue::TOUCHED_ANIMALS = true;
    script.Click(
        glm::vec2(camera->WorldToScreenPoint(box->boxGO.Get()->GetTransform().Position())));
    UITipsLayer* tips = WaitFor<UITipsLayer>();
    ASSERT_NE(tips, nullptr);
    ConstValue::TOUCHED_ANIMALS = false;
    struct Case {
        int drawn;
    };
    for (const Case& c : {Case{60}, Case{179}}) {
        SCOPED_TRACE(c.drawn);
        if (tips == nullptr) {
            box->Init();
            ASSERT_TRUE(StepUntil([box] { return box->boxGO.Get() != nullptr; }, 3.0));
            box->ShowRewardUI();
            tips = WaitFor<UITipsLayer>();
            ASSERT_NE(tips, nullptr);
        }
        std::vector<std::pair<int, int>> asked;
        DriftingBox::SetRandom([&asked, &c](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return c.drawn;
        });
        tips->PressClose();
        tips = nullptr;
        Step(2);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{60, 179}}));
        EXPECT_EQ(box->boxGO.Get(), nullptr);
        EXPECT_FALSE(box->isStop);
        EXPECT_EQ(box->deltaTime, static_cast<float>(c.drawn));
    }
    // The countdown drops fractions past each whole second: 1.5 s in one frame counts one.
    box->CountTime(1.5f);
    EXPECT_EQ(box->deltaTime, 178.0f);
    box->CountTime(0.6f);
    EXPECT_EQ(box->deltaTime, 178.0f);
    box->deltaTime = 1.0f;
    box->tempTime = 0.0f;
    box->CountTime(1.0f);
    EXPECT_EQ(box->deltaTime, 0.0f);
    EXPECT_FALSE(box->isStop);
    box->CountTime(0.01f);  // at 0 the next box comes out and the countdown halts
    EXPECT_TRUE(box->isStop);
    EXPECT_TRUE(StepUntil([box] { return box->boxGO.Get() != nullptr; }, 3.0));
    DriftingBox::SetRandom(nullptr);
}

TEST_F(DriftingBoxBootTest, AFinishedHouseTakesTheBoxAwayAndNothingComesBeforeTheNextSetUp) {
    DriftingBox* box = BoxOut();
    ASSERT_NE(box, nullptr);
    engine::GameObject* go = box->boxGO.Get();
    box->Clear();
    box->RestartDriftingBox();  // a countdown running when the house is finished
    ASSERT_FALSE(box->isStop);
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    ASSERT_NE(house, nullptr);
    house->QuickBuildFinished();
    Step(2);
    EXPECT_EQ(box->boxGO.Get(), nullptr);
    EXPECT_TRUE(box->isStop);
    box->deltaTime = 0.0f;
    Step(60);
    EXPECT_EQ(box->boxGO.Get(), nullptr);
    // A finished house's set-up brings none.
    DriftingBox::InitForHouse(true);
    Step(5);
    EXPECT_EQ(box->boxGO.Get(), nullptr);
    (void)go;
}

TEST_F(DriftingBoxBootTest, NoBoxInTheEventSceneBelowLevelFourOrWithAdSpotsHidden) {
    // Below level 4 the set-up asks for none.
    Player().MaxItemId(1003);
    DriftingBox::InitForHouse(false);
    EXPECT_EQ(DriftingBox::Find(), nullptr);
    // In the event scene Init does nothing.
    Player().MaxItemId(1004);
    BuildingManager::Instance().isEventScene = true;
    DriftingBox* box = DriftingBox::Instance();
    ASSERT_NE(box, nullptr);
    box->RestartDriftingBox();
    box->Init();
    EXPECT_FALSE(box->isStop) << "the countdown was left as it was";
    box->Clear();
    BuildingManager::Instance().isEventScene = false;
    // With the ad spots hidden Init halts the countdown and brings none.
    TestScipt::isShowAd = false;
    box->RestartDriftingBox();
    box->Init();
    Step(10);
    EXPECT_TRUE(box->isStop);
    EXPECT_FALSE(box->BoxRequested());
}

// The box in the rendered game: brought out at 4 s, it floats in view of the island camera.
class DriftingBoxScreenshotTest : public BootFixture {};

TEST_F(DriftingBoxScreenshotTest, TheBoxFloatsInViewOverTheIsland) {
    const std::filesystem::path shot = dataDir / "drifting.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 8.0);
    // House shapes are drawn through the scene renderer's provider, as the executable adds it.
    const int provider = engine::SceneRenderer::AddMeshProvider(HouseRenderList::Provide);
    bool started = false;
    app->AddHook(engine::FramePhase::Input, [&] {
        if (started || app->GetTime().UnscaledTimeSinceStart() < 4.0 ||
            UIMgr::GetPanel("UIMenu") == nullptr) {
            return;
        }
        GameDataManager::Instance().GetGameData().playerInfo.MaxItemId(1004);
        DriftingBox::InitForHouse(false);
        started = true;
    });
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    engine::SceneRenderer::RemoveMeshProvider(provider);
    ASSERT_TRUE(started);
    DriftingBox* box = DriftingBox::Find();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->boxGO.Get(), nullptr);
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string());
    ASSERT_TRUE(image.has_value());
    // The chest's wood where the camera sees the box (screen y runs up, the image's down).
    const glm::vec3 at = engine::SceneCamera::Main()->WorldToScreenPoint(
        box->boxGO.Get()->GetTransform().Position());
    ASSERT_GT(at.z, 0.0f);
    const int x = static_cast<int>(at.x);
    const int y = image->Height() - static_cast<int>(at.y);
    ASSERT_TRUE(x > 30 && x < image->Width() - 30 && y > 30 && y < image->Height() - 30);
    const int wood = CountNear(*image, x - 30, y - 30, x + 30, y + 30, {150, 85, 38}, 45);
    EXPECT_GT(wood, 150);
    // Away from it, on open grass between the HUD's columns, there is none of it.
    const glm::ivec2 grass = glm::distance(glm::vec2(x, y), glm::vec2(230, 320)) > 150.0f
                                 ? glm::ivec2(230, 320)
                                 : glm::ivec2(470, 680);
    EXPECT_LT(CountNear(*image, grass.x - 30, grass.y - 20, grass.x + 30, grass.y + 20,
                        {150, 85, 38}, 45),
              10);
}

}  // namespace
}  // namespace hx::testing
