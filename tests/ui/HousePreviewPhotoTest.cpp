// The house preview and photo panels in the booted game: stepping through an island's finished
// houses, the island's last house opening the island view, the one-time share reward, the
// previewed house's gem claim, and the photo written as the main camera shows the house.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/UIGemPercent.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/view/Frontend.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "ui/UIPhotographLayer.h"
#include "ui/UIPreviewLayer.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

class HousePreviewPhotoTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        frontend = MakeScreenshotRun(dataDir / "unused.png", 600);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60));
        // Island 1001's first four houses are finished; the fifth is its last.
        for (int id = 1001; id <= 1004; ++id) {
            Data().SaveHouseState(id, HouseBuildState::completed);
        }
    }
    void TearDown() override {
        frontend.reset();
        BootFixture::TearDown();
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    static engine::GameObject* Named(Panel& panel, const char* path) {
        engine::Transform* t = panel.GetGameObject()->GetTransform().Find(path);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static bool Press(Panel& panel, const char* path) {
        engine::GameObject* go = Named(panel, path);
        return go != nullptr && go->GetComponent<engine::ui::Button>()->Press();
    }
    static bool Grey(Panel& panel, const char* path) {
        engine::GameObject* go = Named(panel, path);
        return go != nullptr && go->GetComponent<engine::ui::Image>()->IsGrey();
    }
    // Previews the house and waits for its panel (and for the load behind it).
    UIPreviewLayer* Preview(int iHouseId) {
        HouseController::PreviewHouse(iHouseId);
        StepUntil(
            [iHouseId] {
                auto* p = UIMgr::GetPanel<UIPreviewLayer>();
                return p != nullptr && p->HouseId() == iHouseId;
            },
            10);
        return UIMgr::GetPanel<UIPreviewLayer>();
    }
    static int Logged(const std::string& iEvent) {
        const auto& events = QelSdk::LoggedEvents();
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& e) { return e.first == iEvent; }));
    }
    static int Listed(int iHouseId) {
        const std::vector<int>& list = Data().otherInfo.ShareHouseList;
        return static_cast<int>(std::count(list.begin(), list.end(), iHouseId));
    }
    std::vector<std::filesystem::path> Photos() const {
        std::vector<std::filesystem::path> out;
        const auto folder = dataDir / "data" / "photos";
        if (std::filesystem::exists(folder)) {
            for (const auto& e : std::filesystem::directory_iterator(folder)) {
                out.push_back(e.path());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<engine::Frontend> frontend;
};

TEST_F(HousePreviewPhotoTest, PreviewStepsThroughTheIslandsFinishedHouses) {
    struct Case {
        int house;
        bool previous;
        bool next;
    };
    // Next leads on to a completed house but never to the island's last one (1005).
    const Case cases[] = {
        {1001, false, true}, {1002, true, true}, {1003, true, true}, {1004, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        UIPreviewLayer* preview = Preview(c.house);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->IslandId(), 1001);
        EXPECT_EQ(preview->CurIndex(), c.house - 1001);
        EXPECT_EQ(preview->PreviousKey(), c.previous);
        EXPECT_EQ(preview->NextKey(), c.next);
        EXPECT_EQ(Grey(*preview, "layer_bottom/btn_previous"), !c.previous);
        EXPECT_EQ(Grey(*preview, "layer_bottom/btn_next"), !c.next);
        EXPECT_FALSE(Named(*preview, "layer_name")->ActiveSelf());
    }
    // A house not yet completed stops next one house earlier.
    Data().SaveHouseState(1003, HouseBuildState::building);
    UIPreviewLayer* second = Preview(1002);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->NextKey());

    // Next from the first house previews the second in a new panel.
    UIPreviewLayer* first = Preview(1001);
    ASSERT_NE(first, nullptr);
    const int nextClicks = Logged("building_next_click");
    ASSERT_TRUE(Press(*first, "layer_bottom/btn_next"));
    EXPECT_EQ(Logged("building_next_click"), nextClicks + 1);
    ASSERT_TRUE(StepUntil(
        [] {
            auto* p = UIMgr::GetPanel<UIPreviewLayer>();
            return p != nullptr && p->HouseId() == 1002;
        },
        10));
    EXPECT_EQ(HouseController::currentHouseId, 1002);

    // Previous on the first house is grey: it logs its click and does nothing else.
    first = Preview(1001);
    ASSERT_NE(first, nullptr);
    const int previousClicks = Logged("building_previous_click");
    ASSERT_TRUE(Press(*first, "layer_bottom/btn_previous"));
    Step(30);
    EXPECT_EQ(Logged("building_previous_click"), previousClicks + 1);
    ASSERT_NE(UIMgr::GetPanel<UIPreviewLayer>(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UIPreviewLayer>()->HouseId(), 1001);
    EXPECT_EQ(HouseController::currentHouseId, 1001);

    // The island's last house opens the island view, not the preview.
    UIMgr::CloseAllPanel();
    HouseController::PreviewHouse(1005);
    Step(60);
    EXPECT_EQ(UIMgr::GetPanel<UIPreviewLayer>(), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIMergeLayer"), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
}

TEST_F(HousePreviewPhotoTest, TheFirstShareOfAHousePaysThreeGemsOnce) {
    Data().otherInfo.ShareHouseList = {1002};
    struct Case {
        int house;
        bool pays;
    };
    const Case cases[] = {{1001, true}, {1002, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        UIPreviewLayer* preview = Preview(c.house);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->IsShareReward(), c.pays);
        EXPECT_EQ(Named(*preview, "layer_bottom/btn_share/layer_reward")->ActiveSelf(), c.pays);
        const int gems = Data().playerInfo.Gem();
        const int listed = Listed(c.house);
        // Spammed taps share once.
        ASSERT_TRUE(Press(*preview, "layer_bottom/btn_share"));
        ASSERT_TRUE(Press(*preview, "layer_bottom/btn_share"));
        EXPECT_EQ(Listed(c.house), listed + 1);
        EXPECT_EQ(Data().playerInfo.Gem(), gems + (c.pays ? 3 : 0));
        EXPECT_FALSE(Named(*preview, "layer_bottom/btn_share/layer_reward")->ActiveSelf());
        // A later share from the same panel lists the house again and pays nothing.
        Step(90);
        ASSERT_TRUE(Press(*preview, "layer_bottom/btn_share"));
        EXPECT_EQ(Listed(c.house), listed + 2);
        EXPECT_EQ(Data().playerInfo.Gem(), gems + (c.pays ? 3 : 0));
    }
    // A new preview of the shared house no longer offers the reward.
    UIPreviewLayer* again = Preview(1001);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsShareReward());
}

TEST_F(HousePreviewPhotoTest, TheGemButtonOpensTheClaimOfThePreviewedHouse) {
    UIPreviewLayer* preview = Preview(1002);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Press(*preview, "btn_gem"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIGemPercent>() != nullptr; }, 5));
    UIGemPercent* claim = UIMgr::GetPanel<UIGemPercent>();
    EXPECT_EQ(claim->HouseId(), 1002);
    // Its claim pays the previewed house's gems and restarts that house's period.
    HouseInfo* info = HouseController::GetHouseInfo(1002, false);
    ASSERT_NE(info, nullptr);
    info->LastEarnedTime(0);
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(1002);
    ASSERT_NE(row, nullptr);
    const int gems = Data().playerInfo.Gem();
    ASSERT_TRUE(Press(*claim, "layer_info/img_bg"));
    EXPECT_EQ(Data().playerInfo.Gem(), gems + row->Gems);
    EXPECT_GT(info->LastEarnedTime(), 0);

    // The next house's preview closes it; its own button opens that house's claim.
    ASSERT_TRUE(Press(*preview, "layer_bottom/btn_next"));
    ASSERT_TRUE(StepUntil(
        [] {
            auto* p = UIMgr::GetPanel<UIPreviewLayer>();
            return p != nullptr && p->HouseId() == 1003;
        },
        10));
    EXPECT_EQ(UIMgr::GetPanel<UIGemPercent>(), nullptr);
    ASSERT_TRUE(Press(*UIMgr::GetPanel<UIPreviewLayer>(), "btn_gem"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIGemPercent>() != nullptr; }, 5));
    EXPECT_EQ(UIMgr::GetPanel<UIGemPercent>()->HouseId(), 1003);
}

TEST_F(HousePreviewPhotoTest, ThePhotoPanelPaysOnlyForAHouseNotSharedAndMovesOnToTheMap) {
    Data().playerInfo.MaxHouseId(1001);
    HouseController::currentHouseId = 1001;
    int finished = 0;
    EventListenerManager::Instance().AddEventListener("OnBuildingFinished", &finished,
                                                      [&finished] { ++finished; });
    HouseController::PhotographHouse(1001);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIPhotographLayer>() != nullptr; }, 10));
    EXPECT_EQ(UIMgr::GetPanel("UIMenu"), nullptr);  // the other panels closed
    EXPECT_EQ(finished, 1);
    UIPhotographLayer* photo = UIMgr::GetPanel<UIPhotographLayer>();
    EXPECT_TRUE(photo->IsShowReward());
    const int gems = Data().playerInfo.Gem();
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_share"));
    Step(90);
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_share"));
    EXPECT_EQ(Data().playerInfo.Gem(), gems + 3);
    EXPECT_EQ(Listed(1001), 2);

    // Opened again for the shared house (as after a restart): no reward.
    UIMgr::CloseAllPanel();
    HouseController::PhotographHouse(1001);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIPhotographLayer>() != nullptr; }, 10));
    photo = UIMgr::GetPanel<UIPhotographLayer>();
    EXPECT_FALSE(photo->IsShowReward());
    EXPECT_FALSE(Named(*photo, "layer_bottom/btn_share/layer_reward")->ActiveSelf());
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_share"));
    EXPECT_EQ(Data().playerInfo.Gem(), gems + 3);
    EventListenerManager::Instance().RemoveEventListener(&finished);

    // Next marks the highest house completed and closes the photo.
    Data().SaveHouseState(1001, HouseBuildState::building);
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_next"));
    Step(2);
    EXPECT_EQ(Data().GetHouseBuildState(1001), HouseBuildState::completed);
    EXPECT_EQ(UIMgr::GetPanel<UIPhotographLayer>(), nullptr);

    // The island's last house opens the island view instead.
    UIMgr::CloseAllPanel();
    HouseController::PhotographHouse(1005);
    Step(60);
    EXPECT_EQ(UIMgr::GetPanel<UIPhotographLayer>(), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIMergeLayer"), nullptr);
}

TEST_F(HousePreviewPhotoTest, ThePhotoIsTheHouseAtTheWindowSizeWithoutPanelsNeverOverwritten) {
    HouseController::currentHouseId = 1001;
    HouseController::PhotographHouse(1001);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIPhotographLayer>() != nullptr; }, 10));
    UIPhotographLayer* photo = UIMgr::GetPanel<UIPhotographLayer>();
    // Spammed taps write one photo.
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_photograph"));
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_photograph"));
    EXPECT_TRUE(photo->PhotoPending());
    Step(2);
    ASSERT_FALSE(photo->PhotoPending());
    std::vector<std::filesystem::path> photos = Photos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photo->LastPhoto(), photos[0].string());
    const std::string name = photos[0].filename().string();
    // house-1001-yyyymmdd-hhmmss.png
    ASSERT_EQ(name.size(), std::string("house-1001-20260101-000000.png").size()) << name;
    EXPECT_EQ(name.rfind("house-1001-", 0), 0u) << name;
    const auto picture = engine::Image::LoadPng(photos[0].string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 750);
    EXPECT_EQ(picture->Height(), 1334);
    // No panel in it: the bottom bar's dark band is not there, the island's sky or house is.
    const engine::Image withPanels = [&] {
        const auto shotPath = dataDir / "with-panels.png";
        std::string error;
        EXPECT_TRUE(frontend->WriteScreenshot(shotPath.string(), &error)) << error;
        return *engine::Image::LoadPng(shotPath.string());
    }();
    int differs = 0;
    for (int x = 0; x < 750; x += 10) {
        const glm::ivec4 a(picture->Pixel(x, 1300));
        const glm::ivec4 b(withPanels.Pixel(x, 1300));
        differs += glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec4(8))) ? 1 : 0;
    }
    EXPECT_GT(differs, 60);

    // A second photo in the same second gets a name of its own.
    ASSERT_TRUE(Press(*photo, "layer_bottom/btn_photograph"));
    Step(2);
    photos = Photos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_NE(photos[0], photos[1]);
}

TEST(UIPhotographLayerPath, AnExistingFileGetsASuffix) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hx-photo-path-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::int64_t when = 1767225600;  // 2026-01-01 00:00:00 UTC
    const auto first = UIPhotographLayer::PhotoPath(folder, 1001, when);
    EXPECT_EQ(first.parent_path(), folder);
    std::ofstream(first).put('x');
    const auto second = UIPhotographLayer::PhotoPath(folder, 1001, when);
    std::ofstream(second).put('x');
    const auto third = UIPhotographLayer::PhotoPath(folder, 1001, when);
    const std::string stem = first.stem().string();
    EXPECT_EQ(second.filename().string(), stem + "-2.png");
    EXPECT_EQ(third.filename().string(), stem + "-3.png");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace hx::testing
