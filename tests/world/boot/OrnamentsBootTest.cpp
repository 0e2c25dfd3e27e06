// Ornaments in the booted game: claiming house 1001's step that grants ornament 101101 gives it
// and the free 101102, places 101101 in the first slot, shows it once the step is laid and lights
// the HUD's ornament badge; the button opens the ornaments editor with the house's row; a save
// that places 101102 there shows 101102 after the next start.
//
// The game runs over the built assets with the ornament models and the editor's layout replaced
// by small fixtures (every other file is the shipped one), so the test follows this code alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Panel.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "tests/world/AssetOverlay.h"
#include "ui/UIOrnamentsLayerData.h"
#include "workers/WorkersFactory.h"
#include "world/HouseController.h"
#include "world/OrnamentBtn.h"
#include "world/OrnamentManager.h"

namespace hx::testing {
namespace {

// Stands in for the ornaments editor: keeps the record it was opened with.
class OrnamentsEditorProbe : public Panel {
  public:
    static inline std::shared_ptr<UIOrnamentsLayerData> opened;

  protected:
    void OnInit(const UIDataPtr& iData) override {
        opened = std::dynamic_pointer_cast<UIOrnamentsLayerData>(iData);
    }
};

class OrnamentsBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        assets = dataDir / "assets";
        test::MirrorAssets(
            HALVORNIX_ASSETS_DIR, assets,
            {{"bundles/ornament_prefab/Ornament_101101.json",
              test::OrnamentModel("Ornament_101101")},
             {"bundles/ornament_prefab/Ornament_101102.json",
              test::OrnamentModel("Ornament_101102")},
             {"bundles/uiornamentslayer_prefab/UIOrnamentsLayer.json",
              R"({"name": "UIOrnamentsLayer", "components": [{"type": "RectTransform"},
                     {"type": "OrnamentsEditorProbe"}]})"}});
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
        if (registry.Find("OrnamentsEditorProbe") == nullptr) {
            registry.Register<OrnamentsEditorProbe>("OrnamentsEditorProbe");
        }
        OrnamentsEditorProbe::opened.reset();
        // The player after the opening, with house 1001 built to block 4 and gold to spare.
        std::ifstream in(std::string(HALVORNIX_SOURCE_DIR) +
                         "/tests/data/saves/past-gamestart.json");
        nlohmann::json save = nlohmann::json::parse(in);
        for (auto& house : save["IslandInfo"]["houseInfoList"]) {
            if (house["HouseId"] == 1001) {
                house["BuildIndex"] = 4;
            }
        }
        save["IslandInfo"]["DicIslandData"]["1001"]["Gold"] = "1000000000";
        const std::filesystem::path file = dataDir / "save.json";
        std::ofstream(file) << save.dump();
        WriteSave(file.string());
    }
    void TearDown() override {
        OrnamentsEditorProbe::opened.reset();
        BootFixture::TearDown();
    }
    void Boot() {
        MakeApp(std::nullopt, assets.string());
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
    }
    static engine::GameObject* MenuChild(const char* path) {
        engine::Transform* t =
            UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform().Find(path);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static std::string Slot(int slot) {
        engine::GameObject* go = OrnamentManager::Instance().GetOneOrnament(slot);
        return go != nullptr ? go->Name() : "";
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    static int Count(const std::string& event) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == event ? 1 : 0;
        }
        return n;
    }

    std::filesystem::path assets;
};

TEST_F(OrnamentsBootTest, AStepGrantsItsOrnamentShowsItAndASavedChoiceShowsNextTime) {
    Boot();
    ASSERT_EQ(HouseController::currentHouseId, 1001);
    engine::GameObject* badge = MenuChild("btn_ornaments/img_redPoint");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(Slot(0), "");

    // The builder claims the step of blocks 4-7, which grants 101101.
    ASSERT_TRUE(StepUntil([] { return !WorkersFactory::Instance().GetPlayerBuilding(); }, 60.0));
    WorkersFactory::Instance().StartBuilding();
    EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    EXPECT_EQ(Data().otherInfo.OrnamentsDic, (std::map<int, bool>{{101101, true}, {101102, true}}));
    HouseInfo* house = HouseController::GetHouseInfo(1001, true);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101101}}));
    EXPECT_TRUE(badge->ActiveSelf());
    // It shows once the step's bricks are laid.
    ASSERT_TRUE(StepUntil([] { return Slot(0) == "Ornament_101101"; }, 600.0));
    EXPECT_GE(house->BuildIndex(), 8);

    // The button opens the editor with the house's row.
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    const std::size_t sounds = audio->PlayedSounds().size();
    ASSERT_TRUE(MenuChild("btn_ornaments")->GetComponent<engine::ui::Button>()->Press());
    EXPECT_EQ(Count("ornaments_click"), 1);
    ASSERT_GT(audio->PlayedSounds().size(), sounds);
    EXPECT_EQ(audio->PlayedSounds().back(), "Audio/touch");
    ASSERT_TRUE(StepUntil([] { return OrnamentsEditorProbe::opened != nullptr; }, 5.0));
    EXPECT_EQ(OrnamentsEditorProbe::opened->Config().ID, 1001);
    EXPECT_EQ(OrnamentsEditorProbe::opened->Config().FreeID, (std::vector<int32_t>{101102}));
    Panel* editor = UIMgr::GetPanel("UIOrnamentsLayer");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetGameObject()->GetTransform().Parent(),
              UIManager::Instance()->LayerOf(PanelLevel::Common));

    // A quit saves; the player's choice of 101102 for the slot shows on the next start.
    app->Quit();
    app->Run();
    EndRun();
    {
        engine::KeyValueStore store(dataDir / "data");
        ASSERT_TRUE(store.IsOpen());
        nlohmann::json island = nlohmann::json::parse(store.GetString("IslandInfo", "{}"));
        bool found = false;
        for (auto& record : island["houseInfoList"]) {
            if (record["HouseId"] == 1001) {
                EXPECT_EQ(record["OrnamentIds"], nlohmann::json({{"0", 101101}}));
                record["OrnamentIds"] = {{"0", 101102}};
                found = true;
            }
        }
        ASSERT_TRUE(found);
        store.SetString("IslandInfo", island.dump());
        ASSERT_TRUE(store.Flush());
    }
    Boot();
    ASSERT_TRUE(StepUntil([] { return Slot(0) == "Ornament_101102"; }, 10.0));
    EXPECT_EQ(OrnamentManager::Instance().Root()->GetTransform().ChildCount(), 1u);
    EXPECT_TRUE(MenuChild("btn_ornaments/img_redPoint")->ActiveSelf());  // both still new
}

}  // namespace
}  // namespace hx::testing
