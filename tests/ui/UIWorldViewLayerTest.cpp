// The 3D world view in the booted game: the world scene loaded beside the house and drawn into
// a texture, one name tag per modelled house with its build state, taps that must begin and end
// on the same house and are no drags, the next house's tap unlocking as the flat map does, the
// camera centred on a target model, and closing that unloads the scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/LoadingController.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/view/Frontend.h"
#include "tests/core/BootFixture.h"
#include "ui/UIPreviewLayer.h"
#include "ui/UIWorldViewLayer.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/TouchControl.h"
#include "world/WorldViewModelUI.h"

namespace hx::testing {
namespace {

class UIWorldViewLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        frontend = MakeScreenshotRun(dataDir / "unused.png", 600);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60));
    }
    void TearDown() override {
        frontend.reset();
        BootFixture::TearDown();
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    UIWorldViewLayer* Open(std::shared_ptr<UIWorldViewLayerData> iData = nullptr) {
        UIMgr::OpenPanel(UIWorldViewLayer::NAME, iData, PanelLevel::Common);
        StepUntil(
            [] {
                auto* view = UIMgr::GetPanel<UIWorldViewLayer>();
                return view != nullptr && view->Ready();
            },
            20);
        return UIMgr::GetPanel<UIWorldViewLayer>();
    }
    void Close(UIWorldViewLayer& iView) {
        iView.PressClose();
        Step(2);
    }
    // Where a house's model shows on the view's texture (the screen's size).
    static glm::vec2 ScreenOf(UIWorldViewLayer& iView, int iHouseId) {
        engine::Transform* model = iView.WorldGo()->GetTransform().Find(
            "modelTemplate/modelContainer/model_" + std::to_string(iHouseId));
        EXPECT_NE(model, nullptr) << iHouseId;
        const glm::vec3 at =
            model != nullptr ? model->Position() + glm::vec3(0, 1.5f, 0) : glm::vec3(0.0f);
        return glm::vec2(iView.SceneCamera()->WorldToScreenPoint(at));
    }
    static void Tap(UIWorldViewLayer& iView, glm::vec2 iDown, glm::vec2 iUp) {
        iView.OnPointerDown(iDown);
        iView.OnClickScene(iUp);
    }
    // Loads the player's house anew for play and waits until it plays.
    bool Reload() {
        LoadingController::Instance().LoadingHouse(true, nullptr);
        return StepUntil(
            [] {
                return LoadingController::Instance().LoadHouseId() ==
                           Data().playerInfo.MaxHouseId() &&
                       BuildingManager::Instance().houseController() != nullptr &&
                       UIMgr::GetPanel("UILoading") == nullptr;
            },
            60);
    }

    std::unique_ptr<engine::Frontend> frontend;
};

TEST_F(UIWorldViewLayerTest, TheWorldSceneIsDrawnIntoATextureWithATagPerModelledHouse) {
    // The house camera leaves the world view's layer out.
    ASSERT_NE(engine::SceneCamera::Main(), nullptr);
    EXPECT_FALSE(engine::SceneCamera::Main()->DrawsLayer(UIWorldViewLayer::kWorldViewLayer));
    UIWorldViewLayer* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->WorldGo(), nullptr);
    ASSERT_NE(view->SceneCamera(), nullptr);
    EXPECT_TRUE(engine::SceneLoading::IsLoaded(app->GetScene(), UIWorldViewLayer::kSceneName));
    EXPECT_EQ(view->SceneCamera()->TargetTexture(), view->Texture());
    EXPECT_FALSE(view->SceneCamera()->DrawsLayer(0));
    // The house scene is hidden while the view is open.
    EXPECT_EQ(engine::SceneCamera::Main(), nullptr);
    // House 1001 is being built: its tag follows the build, the next house is locked, the rest
    // have no visible tag.
    ASSERT_EQ(Data().playerInfo.MaxHouseId(), 1001);
    struct Case {
        int house;
        HouseBuildState state;
        bool shown;
    };
    const Case cases[] = {{1001, HouseBuildState::building, true},
                          {1002, HouseBuildState::lockState, true},
                          {1003, HouseBuildState::invlide, false},
                          {1009, HouseBuildState::invlide, false},
                          {1012, HouseBuildState::invlide, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        WorldViewModelUI* tag = view->TagOf(c.house);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->CurState, c.state);
        EXPECT_EQ(tag->GetGameObject()->ActiveSelf(), c.shown);
    }
    EXPECT_EQ(view->TagCount(), 12u);  // one per normal house of the table with a model
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    house->HouseInfo->BuildIndex(house->HouseInfo->BuildIndex() + 5);
    Step();
    EXPECT_FLOAT_EQ(view->TagOf(1001)->percentImag->FillAmount(),
                    BrickResourceManager::GetCurrentBuildPercent());

    // The drawn frame carries the scene in the texture and the tags on it, not on the screen.
    const auto shot = dataDir / "view.png";
    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    const auto& passes = frontend->GetSceneRenderer().TexturePasses();
    ASSERT_FALSE(passes.empty());
    EXPECT_GE(passes.back().list.Ui().size(), 2u);

    // A locked house's tap tells it is locked; a tap on the house being built closes the view.
    Tap(*view, ScreenOf(*view, 1002), ScreenOf(*view, 1002));
    EXPECT_EQ(view->DownKeyId(), 1002);
    Tap(*view, ScreenOf(*view, 1001), ScreenOf(*view, 1001));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIWorldViewLayer>(), nullptr);
    EXPECT_FALSE(engine::SceneLoading::IsLoaded(app->GetScene(), UIWorldViewLayer::kSceneName));
    EXPECT_TRUE(house->GetGameObject()->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
}

TEST_F(UIWorldViewLayerTest, ADragOrATapEndingOnAnotherHouseIsNoTap) {
    // Houses 1001 and 1002 finished: a tap on 1001 would preview it.
    Data().playerInfo.MaxHouseId(1003);
    UIWorldViewLayer* view = Open();
    ASSERT_NE(view, nullptr);
    const engine::Handle<UIWorldViewLayer> viewHeld(view);
    ASSERT_EQ(view->TagOf(1001)->CurState, HouseBuildState::completed);
    const glm::vec2 first = ScreenOf(*view, 1001);
    const glm::vec2 second = ScreenOf(*view, 1002);
    Tap(*view, first, second);
    auto* touch = view->GetGameObject()
                      ->GetTransform()
                      .Find("Operation")
                      ->GetGameObject()
                      .GetComponent<TouchControl>();
    ASSERT_NE(touch, nullptr);
    touch->movingType = TouchMovingType::Moving;
    Tap(*view, first, first);
    touch->movingType = TouchMovingType::None;
    Step(2);
    EXPECT_FALSE(view->ToPreview());
    EXPECT_EQ(UIMgr::GetPanel<UIWorldViewLayer>(), viewHeld.Get());
    // The same tap, begun and ended on the house, previews it.
    Tap(*view, first, first);
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIPreviewLayer>() != nullptr; }, 10));
    EXPECT_EQ(HouseController::currentHouseId, 1001);
}

TEST_F(UIWorldViewLayerTest, TheNextHousesTapUnlocksAsTheFlatMapDoes) {
    struct Case {
        const char* name;
        int built;  // the finished house
        int buildIndex;
        int next;  // the tapped house
        bool opensIsland;
        int loaded;  // the current island's build house, loaded after the tap
    };
    // 1005 is island 1001's last house: its next house opens island 1002 (not just the id + 1).
    // Across an island's end the current island's house is loaded again: the portal travels.
    const Case cases[] = {{"within the island", 1001, 27, 1002, false, 1002},
                          {"across an island's end", 1005, 29, 1006, true, 1005}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().playerInfo.MaxHouseId(c.built);
        ASSERT_TRUE(Reload());
        DogHouseController* house = BuildingManager::Instance().houseController();
        ASSERT_NE(house, nullptr);
        house->HouseInfo->BuildIndex(c.buildIndex);
        Data().isFinishedBuild = true;
        UIMgr::CloseAllPanel();
        UIWorldViewLayer* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->TagOf(c.next)->CurState, HouseBuildState::warnning);
        const int islandBefore = Data().otherInfo.MaxIslandId;
        Tap(*view, ScreenOf(*view, c.next), ScreenOf(*view, c.next));
        EXPECT_EQ(Data().playerInfo.MaxHouseId(), c.next);
        EXPECT_EQ(Data().otherInfo.MaxIslandId, c.opensIsland ? 1002 : islandBefore);
        EXPECT_EQ(Data().GetHouseBuildState(c.next), HouseBuildState::building);
        ASSERT_TRUE(StepUntil(
            [&c] {
                return LoadingController::Instance().LoadHouseId() == c.loaded &&
                       UIMgr::GetPanel("UILoading") == nullptr;
            },
            30));
    }
}

TEST_F(UIWorldViewLayerTest, ATargetModelIsCentredAndTheCloseCallbackRunsOnceForGood) {
    Data().playerInfo.MaxHouseId(1003);  // 1001 and 1002 finished
    int closed = 0;
    auto data = std::make_shared<UIWorldViewLayerData>();
    data->TargetModel = 1003;
    data->closeCallBack = [&closed] { ++closed; };
    UIWorldViewLayer* view = Open(data);
    ASSERT_NE(view, nullptr);
    engine::Transform& camera = view->SceneCamera()->GetGameObject()->GetTransform();
    const glm::vec3 model =
        view->WorldGo()->GetTransform().Find("modelTemplate/modelContainer/model_1003")->Position();
    const glm::vec3 toModel = glm::normalize(model - camera.Position());
    EXPECT_GT(glm::dot(toModel, camera.Forward()), 0.99999f);
    const glm::vec3 screen = view->SceneCamera()->WorldToScreenPoint(model);
    EXPECT_NEAR(screen.x, view->Texture()->Width() / 2.0f, 1.0f);
    EXPECT_NEAR(screen.y, view->Texture()->Height() / 2.0f, 1.0f);

    // Closed for a preview the callback waits; the next normal close runs it once.
    Tap(*view, ScreenOf(*view, 1001), ScreenOf(*view, 1001));
    ASSERT_TRUE(view->ToPreview());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWorldViewLayer>() == nullptr; }, 5));
    EXPECT_EQ(closed, 0);
    UIMgr::CloseAllPanel();
    view = Open();
    ASSERT_NE(view, nullptr);
    Close(*view);
    EXPECT_EQ(closed, 1);
    view = Open();
    ASSERT_NE(view, nullptr);
    Close(*view);
    EXPECT_EQ(closed, 1);
}

TEST_F(UIWorldViewLayerTest, WithoutAHouseSceneTheCloudsLiftAndTheButtonsShow) {
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    engine::DestroyImmediate(house->GetGameObject());
    UIWorldViewLayer* view = Open();
    ASSERT_NE(view, nullptr);
    const engine::Handle<UIWorldViewLayer> viewHeld(view);
    ASSERT_TRUE(view->Ready());
    EXPECT_EQ(view->TagCount(), 0u);
    EXPECT_TRUE(
        view->GetGameObject()->GetTransform().Find("layer_info")->GetGameObject().ActiveSelf());
    Step(60);
    EXPECT_FALSE(view->GetGameObject()
                     ->GetTransform()
                     .Find("cloud/Effect_cloud")
                     ->GetGameObject()
                     .ActiveSelf());
    // Taps do nothing; the close button closes.
    view->OnClickScene({375, 667});
    Step();
    EXPECT_EQ(UIMgr::GetPanel<UIWorldViewLayer>(), viewHeld.Get());
    ASSERT_TRUE(view->GetGameObject()
                    ->GetTransform()
                    .Find("layer_info/btn_close")
                    ->GetGameObject()
                    .GetComponent<engine::ui::Button>()
                    ->Press());
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIWorldViewLayer>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
