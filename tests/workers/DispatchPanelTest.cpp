// The guest dispatch panel in the booted game on a save at house 1003 (the Tree House), whose
// farm block, fishing point and tour spot are built: its tabs, count, gold and portrait slots,
// the rows in their order with their buttons, the move confirmation, the limit, the daily plant
// stamp, assigning and recalling farmers and tourists, and their walkers surviving a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameBoot.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "data/save/IslandInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/json/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tests/core/BootFixture.h"
#include "ui/UITip.h"
#include "workers/SpecialDispatchItem.h"
#include "workers/UISpecialDispatchConfirm.h"
#include "workers/UISpecialDispatchLayer.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/TouchUtil.h"
#include "world/WorldHouseController.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

// The save gets this house id as its highest, Boot waits until it is the newest house, and the
// tests expect assigned guests to record it as their workplace.
constexpr int kHouse = 1003;
// Farmers 5001 (rare), 5003 (epic), 5005 and 5006 (legendary); fisher 6001; tourists 7001, 7002.
constexpr int kFarmer = 5001;
// 5001 and 7001 are the guests most steps assign; 5003 and 7002 serve as the second farmer or
// tourist where a test needs two guests competing for one place.
constexpr int kTourist = 7001;

// Each test calls UseHouseSave and then Boot, in that order, because Boot loads the records the
// first call puts on disk. After that a test opens the panel, presses buttons by their path under
// a row or the panel, steps frames until the walker or panel appears or goes, and compares what
// the guest, the place and the house's harvest record say.
class DispatchPanelTest : public BootFixture {
  protected:
    // The cached save outlives the single tests, so it is removed only when the last test of the
    // suite has finished.
    static void TearDownTestSuite() { fs::remove_all(SaveCache()); }

    // The process id is part of the name, so test processes running side by side each build their
    // own cache and do not delete one another's.
    static fs::path SaveCache() {
        return fs::temp_directory_path() / ("hx-dispatch-save-" + std::to_string(::getpid()));
    }

    // The save at house 1003 with its farm, fishery and tour spot built, made once per run of
    // the suite: a first run writes every record, then the island's first two houses are
    // finished and the Tree House is built up to its ornament.
    void UseHouseSave() {
        // Without a cache, the first run works directly in this test's own data directory and the
        // result is copied out at the end. With a cache, the copy goes the other way. Either way
        // the test ends up with a prepared data directory.
        const fs::path data = dataDir / "data";
        if (!fs::exists(SaveCache())) {
            MakeApp(3.0);
            ASSERT_EQ(GameBoot::Run(*app, *runtime), 0);
            // The run is ended before the store below opens the same directory, so the records are
            // edited while no game is running on them.
            EndRun();
            {
                // The inner scope closes this store before the directory is copied to the cache.
                engine::KeyValueStore store(data);
                PlayerDataInfo player;
                ASSERT_TRUE(engine::json::FromJson(store.GetString("PlayerDataInfo"), player));
                player.MaxHouseId(kHouse);
                store.SetString("PlayerDataInfo", engine::json::ToJson(player));
                IslandInfo island;
                ASSERT_TRUE(engine::json::FromJson(store.GetString("IslandInfo"), island));
                // Houses 1001 and 1002 lie below 1003 and get 200, house 1003 itself gets 30, and
                // a house with a higher id keeps the index the first run gave it.
                for (HouseInfo& house : island.houseInfoList) {
                    if (house.HouseId() < kHouse) {
                        house.BuildIndex(200);
                    } else if (house.HouseId() == kHouse) {
                        house.BuildIndex(30);
                    }
                }
                store.SetString("IslandInfo", engine::json::ToJson(island));
                // The cache is copied from the files on disk, so the edits have to be flushed
                // before the copy or later tests would start from the unedited records.
                ASSERT_TRUE(store.Flush());
            }
            fs::copy(data, SaveCache(), fs::copy_options::recursive);
        } else {
            fs::create_directories(data);
            fs::copy(SaveCache(), data,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }

    // Boots on the save until the house's farm is built; the listed guests are owned.
    void Boot(const std::vector<int>& iOwned = {kFarmer, 5003, 5005, 5006, 6001, kTourist, 7002}) {
        MakeApp();
        // The hook reads the script once in the Input phase of each frame. It is added before the
        // game starts, which is why a test has to set tapInput before it calls Boot; the other
        // tests press buttons directly and do without it.
        if (tapInput) {
            app->AddHook(engine::FramePhase::Input, [this] { input.BeginFrame(); });
        }
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        // The house pointer is checked for null first because there may be no newest house in the
        // early frames. The farm and the menu are waited for as well, since tests use the farm's
        // first block and open the panel right after Boot.
        ASSERT_TRUE(StepUntil(
            [] {
                DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
                return house != nullptr && house->HouseId == kHouse &&
                       FarmLand::Instance() != nullptr && UIMgr::GetPanel("UIMenu") != nullptr;
            },
            60.0));
        // Guests are unlocked in the loaded data, after the save has been read. The level of 1 is
        // what the rows later show as "Lv.1". An empty list leaves all guests as the save holds
        // them, which the restart test relies on.
        for (int id : iOwned) {
            GuestInfo& g = Guest(id);
            g.Lock(false);
            g.Star(1);
            g.ExpLevel(1);
        }
    }

    // Returns a reference into the live game data, so a test can put a guest to work at a house by
    // setting its fields, without any button or walker.
    static GuestInfo& Guest(int id) {
        return GameDataManager::Instance().GetGameData().specialGuestInfo.guestInfoDict.at(id);
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // This is a reference to the house's own record, so assigning to its lists changes the game's
    // data. A caller that wants to try a harvest without paying it has to copy the record first.
    static HarvestPointsInfo& Harvest(int iHouse) {
        return HouseController::GetHouseInfo(iHouse, true)->GetHarvestPointsInfo();
    }

    // Waits up to five seconds for the panel and then steps one more frame before handing it out.
    // The wait's own result is not looked at: if the panel never came, the return value is null,
    // and callers check for that.
    UISpecialDispatchLayer* Open(std::shared_ptr<IUIData> iData) {
        UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, std::move(iData));
        StepUntil([] { return UIMgr::GetPanel<UISpecialDispatchLayer>() != nullptr; }, 5.0);
        Step();
        return UIMgr::GetPanel<UISpecialDispatchLayer>();
    }
    UISpecialDispatchLayer* Open(WorkerType iType, int iIndex) {
        auto data = std::make_shared<UISpecialDispatchLayerData>();
        data->_type = iType;
        data->WorkIndex = iIndex;
        return Open(data);
    }
    // Waiting until the panel is gone matters for tests that open it again: while the old panel is
    // still registered, the wait in Open would be satisfied at once and return the old one.
    void Close() {
        if (auto* panel = UIMgr::GetPanel<UISpecialDispatchLayer>()) {
            Press(panel, "img_box/btn_close");
        }
        StepUntil([] { return UIMgr::GetPanel<UISpecialDispatchLayer>() == nullptr; }, 5.0);
    }

    // Finds the row by guest id, because the order of the rows changes with where the guests work.
    // A guest without a row gives null, which Press, Shown and TextAt accept.
    static SpecialDispatchItem* Row(UISpecialDispatchLayer* iPanel, int iId) {
        for (SpecialDispatchItem* row : iPanel->Rows()) {
            if (row->GetId() == iId) {
                return row;
            }
        }
        return nullptr;
    }
    static std::vector<int> RowIds(UISpecialDispatchLayer* iPanel) {
        std::vector<int> ids;
        for (SpecialDispatchItem* row : iPanel->Rows()) {
            ids.push_back(row->GetId());
        }
        return ids;
    }
    // Gives false when the component is null, the path does not exist, the object has no Button,
    // or the button itself refuses the press. ASSERT_TRUE around it therefore checks the layout
    // path as well as the press.
    static bool Press(engine::Component* iOn, const char* iPath) {
        engine::Transform* t = iOn != nullptr ? iOn->GetTransform()->Find(iPath) : nullptr;
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // Looks only at the object's own active flag. A path that does not exist also gives false, so
    // an EXPECT_FALSE on it means something only while the path matches the layout.
    static bool Shown(engine::Component* iOn, const char* iPath) {
        engine::Transform* t = iOn != nullptr ? iOn->GetTransform()->Find(iPath) : nullptr;
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    static std::string TextAt(engine::Component* iOn, const char* iPath) {
        engine::Transform* t = iOn != nullptr ? iOn->GetTransform()->Find(iPath) : nullptr;
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // The factory hands the walker back through the second argument; it is passed on only when the
    // factory says the guest has one, and otherwise the result is null.
    static SpecialWorker* Walker(int iId) {
        SpecialWorker* worker = nullptr;
        return WorkersFactory::Instance().IsSpecialWorkerExist(iId, worker) ? worker : nullptr;
    }
    // The scripted pointer, fed to the game when tapInput is set before Boot.
    bool tapInput = false;
    // Declared before the input that is built on its address, so it is constructed first and
    // destroyed last.
    engine::ScriptedInputSource script;
    engine::Input input{&script};

    // Gives the tip up to two seconds to appear and returns an empty string when none does, so a
    // comparison with the expected text fails instead of reading a null panel.
    std::string LastTip() {
        StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 2.0);
        UITip* tip = UIMgr::GetPanel<UITip>();
        return tip != nullptr ? tip->ShownText() : "";
    }
};

// Follows one farmer and one tourist through assignment, save, restart and recall. The house has
// one place of each kind, so the farm count goes from "0/1" to "1/1" and back. Each step is
// checked on both sides, the guest's own record and the place it works at, as the two have to
// agree.
TEST_F(DispatchPanelTest,
       AFarmerAndATouristAssignedByTheButtonsWalkComeBackAfterARestartAndGoHome) {
    UseHouseSave();
    Boot();
    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CountText(), "0/1");
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    ASSERT_TRUE(StepUntil([] { return Walker(kFarmer) != nullptr; }, 5.0));
    EXPECT_EQ(Guest(kFarmer).WorkHouseId(), kHouse);
    EXPECT_EQ(Guest(kFarmer).WorkIndex(), 0);
    EXPECT_EQ(FarmLand::Instance()->GetFarmBlockByIndex(0)->WorkerGuestId(), kFarmer);
    EXPECT_EQ(panel->CountText(), "1/1");
    EXPECT_EQ(panel->SlotGuest(0), kFarmer);
    EXPECT_TRUE(Shown(Row(panel, kFarmer), "btn_recall"));
    EXPECT_FALSE(Shown(Row(panel, kFarmer), "btn_assign"));

    // The tour tab, pressed as a player does.
    auto* tour = panel->Tab(WorkerType::Passenger);
    ASSERT_NE(tour, nullptr);
    tour->SetIsOn(true);
    Step();
    ASSERT_EQ(panel->Type(), WorkerType::Passenger);
    ASSERT_TRUE(Press(Row(panel, kTourist), "btn_assign"));
    ASSERT_TRUE(StepUntil([] { return Walker(kTourist) != nullptr; }, 5.0));
    EXPECT_EQ(Guest(kTourist).WorkIndex(), 0);
    EXPECT_EQ(TourSpotController::Instance().GetSpotWorker(0), kTourist);
    // The list is checked before its first element is read, because indexing an empty vector is
    // undefined.
    ASSERT_FALSE(Harvest(kHouse).TourPoints.empty());
    EXPECT_EQ(Harvest(kHouse).TourPoints[0].WorkerId, kTourist);
    Close();

    // A restart after the save: the next load makes both walkers again.
    GameDataManager::Instance().GetGameData().SavePlayerDataInfo();
    EndRun();
    // No guest is unlocked or reset this time, so ownership and workplaces can only come from the
    // save written before the run ended.
    Boot({});
    ASSERT_TRUE(
        StepUntil([] { return Walker(kFarmer) != nullptr && Walker(kTourist) != nullptr; }, 10.0));
    EXPECT_EQ(FarmLand::Instance()->GetFarmBlockByIndex(0)->WorkerGuestId(), kFarmer);

    // The earlier panel pointer belongs to the run that has ended, so the panel is opened and
    // fetched again before anything is pressed.
    panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_recall"));
    ASSERT_TRUE(StepUntil([] { return Walker(kFarmer) == nullptr; }, 5.0));
    // A guest at home has house 0 and index -1. The index cannot be 0 here, since 0 is the first
    // place of a house.
    EXPECT_EQ(Guest(kFarmer).WorkHouseId(), 0);
    EXPECT_EQ(Guest(kFarmer).WorkIndex(), -1);
    EXPECT_EQ(FarmLand::Instance()->GetFarmBlockByIndex(0)->WorkerGuestId(), -1);
    Step(2);
    EXPECT_EQ(panel->CountText(), "0/1");

    panel->Tab(WorkerType::Passenger)->SetIsOn(true);
    Step();
    ASSERT_TRUE(Press(Row(panel, kTourist), "btn_recall"));
    ASSERT_TRUE(StepUntil([] { return Walker(kTourist) == nullptr; }, 5.0));
    // An empty tour spot reports worker 0, while an empty farm block or fishing point reports -1;
    // a check for a free place has to use the value of its own kind.
    EXPECT_EQ(TourSpotController::Instance().GetSpotWorker(0), 0);
    EXPECT_EQ(Harvest(kHouse).TourPoints[0].WorkerId, 0);
}

TEST_F(DispatchPanelTest, AFisherAssignedByTheButtonSitsAndFishesAndItsRecallSendsItHome) {
    UseHouseSave();
    Boot();
    // Boot waits for the farm but not for the fishery, so the test waits for it before asking for
    // the fishing point.
    ASSERT_TRUE(StepUntil([] { return Fishery::Instance() != nullptr; }, 5.0));
    FishPoint* point = Fishery::Instance()->GetFishPoint(0);
    ASSERT_NE(point, nullptr);
    UISpecialDispatchLayer* panel = Open(WorkerType::Fisher, 0);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Type(), WorkerType::Fisher);
    ASSERT_TRUE(Press(Row(panel, 6001), "btn_assign"));
    // The assignment is complete only when the point itself reports that fishing has started,
    // which takes longer than creating the walker; hence the longer limit of ten seconds.
    ASSERT_TRUE(StepUntil([point] { return point->IsStartFishing; }, 10.0));
    EXPECT_EQ(point->WorkerGuestId(), 6001);
    EXPECT_EQ(Guest(6001).WorkHouseId(), kHouse);
    EXPECT_EQ(Guest(6001).WorkIndex(), 0);
    const HarvestPointUnit* record = Harvest(kHouse).FindPoint(HarvestType::Fish, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->WorkerId, 6001);
    Step(2);
    EXPECT_TRUE(Shown(Row(panel, 6001), "btn_recall"));

    ASSERT_TRUE(Press(Row(panel, 6001), "btn_recall"));
    ASSERT_TRUE(StepUntil([] { return Walker(6001) == nullptr; }, 5.0));
    EXPECT_EQ(Guest(6001).WorkHouseId(), 0);
    EXPECT_EQ(Guest(6001).WorkIndex(), -1);
    EXPECT_EQ(point->WorkerGuestId(), -1);
    // After the recall the record can still be found under Fish and index 0; it is its Type that
    // turns to None. The tour and farm records are cleared through their WorkerId instead.
    EXPECT_EQ(Harvest(kHouse).FindPoint(HarvestType::Fish, 0)->Type, HarvestType::None);
    Close();
}

// Each input is opened on a fresh panel. Missing data and data of another class both fall back to
// the farmer tab with index -1, and the camera moves only when the index names a place that is
// built.
TEST_F(DispatchPanelTest, OpeningInputsPickTheTabThePlaceAndTheCameraTarget) {
    UseHouseSave();
    Boot();
    struct Case {
        const char* what;
        std::shared_ptr<IUIData> data;
        WorkerType type;
        int index;
        bool cameraMoved;
    };
    auto data = [](WorkerType t, int i) {
        auto d = std::make_shared<UISpecialDispatchLayerData>();
        d->_type = t;
        d->WorkIndex = i;
        return d;
    };
    // The index is kept as given even when no such place exists: fishing point 4 stays 4 although
    // the house has one point, and only the camera stays where it is.
    const Case cases[] = {
        {"no input", nullptr, WorkerType::Farmer, -1, false},
        {"data of another kind", std::make_shared<UISpecialDispatchConfirmData>(),
         WorkerType::Farmer, -1, false},
        {"a plant mark", data(WorkerType::Farmer, -1), WorkerType::Farmer, -1, false},
        {"a farm block", data(WorkerType::Farmer, 0), WorkerType::Farmer, 0, true},
        {"a fishing point", data(WorkerType::Fisher, 0), WorkerType::Fisher, 0, true},
        {"a tour spot", data(WorkerType::Passenger, 0), WorkerType::Passenger, 0, true},
        {"a place that is not built", data(WorkerType::Fisher, 4), WorkerType::Fisher, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UISpecialDispatchLayer* panel = Open(c.data);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Type(), c.type);
        EXPECT_EQ(panel->WorkIndex(), c.index);
        EXPECT_EQ(panel->CameraMoved(), c.cameraMoved);
        EXPECT_TRUE(panel->Tab(c.type)->IsOn());
        // The panel has five portrait slots in all and shows as many as the house has places of
        // the chosen kind, here one.
        EXPECT_EQ(panel->SlotCount(), 5);
        EXPECT_EQ(panel->ShownSlotCount(), 1) << "one place of each kind";
        Close();
    }
    // The farm block's mark aims the camera at the block; at house 1010 five units lower.
    const glm::vec3 mark = FarmLand::Instance()->GetFarmBlockByIndex(0)->GetMarkPos();
    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    EXPECT_EQ(panel->CameraTarget(), mark);
    Close();
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    // The house poses as 1010 only while the panel opens, and the real id is put back before the
    // first assertion so that an early return cannot leave it changed. With a mark at height 2,
    // the target would be at -3.
    house->HouseId = 1010;
    panel = Open(WorkerType::Farmer, 0);
    house->HouseId = kHouse;
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->CameraTarget().y, mark.y - 5.0f);
    Close();
}

// The panel's buttons to more guests: the hire button opens the shop, where guests come from
// its chests; the jump button the worker shop's islanders page.
TEST_F(DispatchPanelTest, TheHireButtonOpensTheShopAndTheJumpButtonTheIslanders) {
    UseHouseSave();
    Boot();
    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(panel, "img_box/btn_hire"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIInvestLayer") != nullptr; }, 5.0));
    EXPECT_EQ(UIMgr::GetPanel("UIInvestLayer")->GetGameObject()->GetTransform().Parent(),
              UIManager::Instance()->LayerOf(PanelLevel::Common));
    // The shop is closed by name and not by a button. The dispatch panel stays open behind it, and
    // the same pointer is used for the next press after a few frames.
    UIMgr::ClosePanel("UIInvestLayer");
    Step(5);
    ASSERT_TRUE(Press(panel, "img_box/btn_jump"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIShopLayer") != nullptr; }, 5.0));
    UIMgr::ClosePanel("UIShopLayer");
    Step(5);
    Close();
}

TEST_F(DispatchPanelTest, TabsFollowTheHouseListsAndLocksAndAnEmptyKindShowsZeroOfTheLimit) {
    UseHouseSave();
    // Only a farmer is owned, so the fishing tab opens with nothing to list although the house has
    // a fishing point.
    Boot({kFarmer});
    UISpecialDispatchLayer* panel = Open(WorkerType::Fisher, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->TabShown(WorkerType::Farmer));
    EXPECT_TRUE(panel->TabShown(WorkerType::Fisher));
    EXPECT_TRUE(panel->TabShown(WorkerType::Passenger));
    EXPECT_FALSE(panel->TabLocked(WorkerType::Fisher));
    // No fisher is owned: the empty text, no list, "0/s", and the count still shows the limit.
    EXPECT_TRUE(Shown(panel, "img_box/txt_empty"));
    EXPECT_FALSE(Shown(panel, "img_box/workerList"));
    EXPECT_EQ(panel->CoinText(), "0/s");
    EXPECT_EQ(panel->CountText(), "0/1");
    Close();

    // A house whose fishery list starts with 0 has no fishing tab.
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(kHouse);
    // The config row is shared by the whole process, so its list is saved here and put back as
    // soon as the panel has opened, before any assertion can leave the test. The tab checks still
    // hold afterwards because the panel decides on its tabs while opening.
    const std::string fisheries = row->FisheryIDs;
    // Only the leading 0 counts: the valid-looking second id does not bring the tab back.
    row->FisheryIDs = "0;1002";
    panel = Open(WorkerType::Farmer, 0);
    row->FisheryIDs = fisheries;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->TabShown(WorkerType::Fisher));
    EXPECT_TRUE(panel->TabShown(WorkerType::Farmer));
    Close();
}

TEST_F(DispatchPanelTest, RowsListWorkingHereThenIdleThenElsewhereEachByQuality) {
    UseHouseSave();
    Boot();
    // 5001 rare works here, 5003 epic idle, 5005 legendary elsewhere, 5006 legendary idle.
    Guest(kFarmer).WorkType(WorkerType::Farmer);
    Guest(kFarmer).WorkHouseId(kHouse);
    // The index is left at -1 on purpose, to see the panel correct it to 0 while opening.
    Guest(kFarmer).WorkIndex(-1);
    Guest(5005).WorkType(WorkerType::Farmer);
    Guest(5005).WorkHouseId(1002);
    Guest(5005).WorkIndex(0);
    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    // Workplace comes before quality. 5001 is first although it is only rare, because it works
    // here; the idle guests follow with legendary 5006 before epic 5003; 5005 comes last despite
    // being legendary, because it works at house 1002.
    EXPECT_EQ(RowIds(panel), (std::vector<int>{kFarmer, 5006, 5003, 5005}));
    EXPECT_EQ(Guest(kFarmer).WorkIndex(), 0) << "a negative saved index becomes 0";

    struct Case {
        int id;
        bool assign, recall, idle, working;
        std::string label;
    };
    const Case cases[] = {{kFarmer, false, true, false, false, ""},
                          {5003, true, false, true, false, ""},
                          {5005, true, false, false, true, "Working in Farm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SpecialDispatchItem* row = Row(panel, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row, "btn_assign"), c.assign);
        EXPECT_EQ(Shown(row, "btn_recall"), c.recall);
        // The two inner panels belong to the assign button, so they are checked only on rows that
        // show it. For the guest working here their values in the table are not used.
        if (c.assign) {
            EXPECT_EQ(Shown(row, "btn_assign/pnl_idle"), c.idle);
            EXPECT_EQ(Shown(row, "btn_assign/pnl_working"), c.working);
        }
        if (!c.label.empty()) {
            EXPECT_EQ(TextAt(row, "btn_assign/pnl_working/Text"), c.label);
        }
        EXPECT_EQ(TextAt(row, "txt_level"), "Lv.1");
        // Every shipped guest produces material: a whole-number rate and the material icon.
        EXPECT_TRUE(Shown(row, "info/img_mat"));
        EXPECT_FALSE(Shown(row, "info/img_gold"));
    }
    EXPECT_EQ(TextAt(Row(panel, 5006), "info/img_rare/txt_rare"), "Legendary");
    EXPECT_EQ(TextAt(Row(panel, kFarmer), "info/img_rare/txt_rare"), "Rare");
    // A legendary guest's label is widened and moved; the others keep the layout's.
    for (auto [id, size, x] : {std::tuple{5006, glm::vec2(90.0f, 24.0f), 26.6f},
                               std::tuple{kFarmer, glm::vec2(80.0f, 24.0f), 40.0f}}) {
        engine::Transform* t = Row(panel, id)->GetTransform()->Find("info/img_rare");
        auto* rect = t->GetGameObject().GetComponent<engine::ui::RectTransform>();
        EXPECT_EQ(rect->SizeDelta(), size) << id;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, x) << id;
    }

    // Rows are reused by guest across refreshes.
    SpecialDispatchItem* before = Row(panel, 5003);
    // Refreshes the panel by hand. The same row object has to come back for the guest, so a row
    // pointer stays usable while the list is rebuilt.
    panel->InitData();
    EXPECT_EQ(Row(panel, 5003), before);
    Close();
}

TEST_F(DispatchPanelTest, AtTheLimitEveryTapIsRefusedAndTheDailyStampWaitsForAnAssignment) {
    UseHouseSave();
    Boot();
    Player().LastPlantTime = 0;
    // The second farmer takes the only place by its record alone, which is enough for the panel to
    // count "1/1" and refuse others.
    Guest(5003).WorkType(WorkerType::Farmer);
    Guest(5003).WorkHouseId(kHouse);
    Guest(5003).WorkIndex(0);
    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CountText(), "1/1");
    // Pressed twice because a refusal must leave the button working: the second tap is accepted by
    // the button and refused by the limit just like the first.
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    EXPECT_EQ(LastTip(), "All places are taken");
    EXPECT_EQ(Guest(kFarmer).WorkHouseId(), 0);
    EXPECT_EQ(Player().LastPlantTime, 0) << "a refused assignment does not stamp the day";

    // The place is free again: the first assignment of the day stamps, a later one does not.
    Guest(5003).WorkHouseId(0);
    // The place was freed in the data behind the panel's back, so the panel is refreshed before
    // the next press.
    panel->InitData();
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    const int stamp = Player().LastPlantTime;
    EXPECT_GE(stamp, TimeUtil::GetTodayZero());
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_recall"));
    // The farmer's recall has to finish before the same farmer is assigned again.
    StepUntil([] { return Walker(kFarmer) == nullptr; }, 5.0);
    // Moving the stamp back five seconds makes a second stamping visible. If the first was 1000,
    // the value is now 995 and has to stay 995; a new stamp would write the current time over it.
    Player().LastPlantTime = stamp - 5;
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    EXPECT_EQ(Player().LastPlantTime, stamp - 5) << "stamped once a day";
    Close();
}

TEST_F(DispatchPanelTest, AGuestWorkingElsewhereMovesOnlyWhenTheMoveIsConfirmed) {
    UseHouseSave();
    Boot();
    Guest(kFarmer).WorkType(WorkerType::Farmer);
    Guest(kFarmer).WorkHouseId(1002);
    Guest(kFarmer).WorkIndex(0);
    HarvestPointUnit old;
    old.Index = 0;
    old.WorkerId = kFarmer;
    old.EntityId = 201;
    // The begin time lies far in the past, so the place has something to pay by the time the guest
    // is moved.
    old.BeginTime = 1000;
    old.Type = HarvestType::Farm;
    // Replaces the whole list, so the prepared record is the one at position 0 that the checks
    // below read.
    Harvest(1002).FarmPoints = {old};

    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    // Both ways of leaving the confirmation have to change nothing: the guest, the old place's
    // record and the missing walker are checked after each.
    for (const char* leave : {"img_bg/btn_cancel", "img_bg/btn_close"}) {
        SCOPED_TRACE(leave);
        ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UISpecialDispatchConfirm>() != nullptr; }, 5.0));
        auto* confirm = UIMgr::GetPanel<UISpecialDispatchConfirm>();
        EXPECT_NE(confirm->DetailText().find("Hilda works in Farm"), std::string::npos)
            << confirm->DetailText();
        ASSERT_TRUE(Press(confirm, leave));
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UISpecialDispatchConfirm>() == nullptr; }, 5.0));
        EXPECT_EQ(Guest(kFarmer).WorkHouseId(), 1002);
        EXPECT_EQ(Harvest(1002).FarmPoints[0].WorkerId, kFarmer);
        EXPECT_EQ(Walker(kFarmer), nullptr);
    }
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UISpecialDispatchConfirm>() != nullptr; }, 5.0));
    // What the old place pays when harvested now (on a copy of its record).
    std::string expectedGold;
    int expectedMaterial = 0;
    // HarvestFarm works on the record it is called on, so the expected payout is taken from a
    // copy. Calling it on the live record would use up what the confirmation is about to pay.
    HarvestPointsInfo copy = Harvest(1002);
    ASSERT_TRUE(copy.HarvestFarm(0, expectedGold, expectedMaterial));
    // At least one of the two amounts has to be positive, otherwise the payout checks below would
    // only compare zero with zero.
    ASSERT_TRUE(NumberUtil::CompareTwoStringNum(expectedGold, "0") > 0 || expectedMaterial > 0)
        << "the old place has ripened";
    const std::string goldBefore = Player().GetGold();
    const std::string materialBefore = Player().CurrentBrickResources();
    ASSERT_TRUE(Press(UIMgr::GetPanel<UISpecialDispatchConfirm>(), "img_bg/btn_confirm"));
    ASSERT_TRUE(StepUntil([] { return Walker(kFarmer) != nullptr; }, 5.0));
    EXPECT_EQ(Guest(kFarmer).WorkHouseId(), kHouse);
    EXPECT_EQ(Harvest(1002).FarmPoints[0].WorkerId, 0) << "the old place is paid out and cleared";
    // Gold is kept as a number in a string, so the gain is worked out with NumberUtil. With "100"
    // before and "350" after, the payout has to be "250".
    EXPECT_EQ(NumberUtil::GalaxySub(Player().GetGold(), goldBefore), expectedGold)
        << "the old place's accrual is paid";
    // A negative material amount counts as nothing paid, so it is raised to 0 before the
    // comparison.
    EXPECT_EQ(NumberUtil::GalaxySub(Player().CurrentBrickResources(), materialBefore),
              std::to_string(std::max(expectedMaterial, 0)));
    ASSERT_FALSE(Harvest(kHouse).FarmPoints.empty());
    EXPECT_EQ(Harvest(kHouse).FarmPoints[0].WorkerId, kFarmer);
    Close();
}

TEST_F(DispatchPanelTest, AFarmRecallRunsOnceAndAnAssignmentWithoutAFreePlaceKeepsTheRecord) {
    UseHouseSave();
    Boot();
    UISpecialDispatchLayer* panel = Open(WorkerType::Farmer, 0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(Row(panel, kFarmer), "btn_assign"));
    ASSERT_TRUE(StepUntil([] { return Walker(kFarmer) != nullptr; }, 5.0));

    // Another farmer saved at this house while the only block is worked: no place, no -1 saved.
    Guest(5003).WorkType(WorkerType::Farmer);
    Guest(5003).WorkHouseId(kHouse);
    Guest(5003).WorkIndex(0);
    // Calls the panel's handler directly, because the assign button would refuse at the limit and
    // never reach the case where no block is free.
    panel->OnAssignedOrRecalled(5003, SpecialDispatchType::Assigned);
    EXPECT_EQ(Guest(5003).WorkIndex(), 0);
    EXPECT_EQ(Guest(5003).WorkHouseId(), kHouse);
    EXPECT_EQ(FarmLand::Instance()->GetFarmBlockByIndex(0)->WorkerGuestId(), kFarmer);
    // Takes the second farmer out again, both its record and any walker made for it, so that the
    // recall below concerns only the first.
    Guest(5003).WorkHouseId(0);
    WorkersFactory::Instance().ReleaseSpecialWorkersById(5003);

    // Two recall taps before the farm's recall ends: one recall, one handler.
    int handled = 0;
    FarmLand::Instance()->StartRecall(kFarmer, [&handled](SpecialWorker*, int) { ++handled; });
    EXPECT_TRUE(FarmLand::Instance()->IsRecalling(kFarmer));
    // A recall for a guest that is already being recalled is dropped together with its handler, so
    // the counter must end at 1 and not 2.
    FarmLand::Instance()->StartRecall(kFarmer, [&handled](SpecialWorker*, int) { ++handled; });
    // The farm's recall pays its fields one a frame before it hands the farmer back.
    ASSERT_TRUE(StepUntil([&handled] { return handled > 0; }, 2.0));
    // The extra frames give a wrongly accepted second recall time to call its handler before the
    // count is checked.
    Step(3);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(FarmLand::Instance()->IsRecalling(kFarmer));
    Close();
}

TEST_F(DispatchPanelTest, ATouristTakesTheFirstFreeSpotAndWithoutOneNothingChanges) {
    UseHouseSave();
    Boot();
    TourSpotController& tours = TourSpotController::Instance();
    // The rest of the test depends on there being exactly one spot: the first tourist gets index
    // 0, and from then on the free index and any further assignment are -1.
    ASSERT_EQ(tours.GetTourSpotCount(), 1);
    EXPECT_EQ(tours.GetEmptyIndex(), 0);
    EXPECT_EQ(tours.StartAssignment(kTourist), 0);
    // Taken after the first assignment, so it shows whether the refused second one adds a record.
    const std::vector<HarvestPointUnit> before = Harvest(kHouse).TourPoints;
    EXPECT_EQ(tours.GetEmptyIndex(), -1);
    EXPECT_EQ(tours.StartAssignment(7002), -1);
    ASSERT_EQ(Harvest(kHouse).TourPoints.size(), before.size());
    EXPECT_EQ(Harvest(kHouse).TourPoints[0].WorkerId, kTourist);
    EXPECT_EQ(tours.GetSpotWorker(0), kTourist);
    // A recall by another guest leaves the spot's tourist alone.
    tours.StartRecall(7002, 0, nullptr);
    EXPECT_EQ(tours.GetSpotWorker(0), kTourist);
    EXPECT_EQ(Harvest(kHouse).TourPoints[0].WorkerId, kTourist);
}

TEST_F(DispatchPanelTest, TappingAPlaceOpensThePanelForItAndADragOpensNothing) {
    UseHouseSave();
    tapInput = true;
    Boot();
    engine::Transform* spots =
        WorldHouseController::Instance().GetNewestHouse()->GetTransform()->Find(
            "wayPoints/TourSpot");
    ASSERT_NE(spots, nullptr);
    struct Case {
        WorkerType type;
        engine::Transform* place;
    };
    const Case cases[] = {
        {WorkerType::Farmer, FarmLand::Instance()->GetFarmBlockByIndex(0)->GetTransform()},
        {WorkerType::Fisher, Fishery::Instance()->GetFishPoint(0)->GetTransform()},
        {WorkerType::Passenger, spots->GetChild(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::SceneCamera* camera = engine::SceneCamera::Main();
        ASSERT_NE(camera, nullptr);
        // The player turns the camera towards the place first (the fishing point lies behind the
        // house from the start view).
        engine::Transform* eye = camera->GetTransform();
        // Nine units up and nine back puts the camera at 45 degrees above the place, looking
        // straight at it.
        eye->SetPosition(c.place->Position() + glm::vec3(0.0f, 9.0f, -9.0f));
        eye->LookAt(c.place->Position());
        // A point of the place that no HUD button covers.
        std::optional<glm::vec2> found;
        // Tries nine points slightly above the ground, the centre first and then 0.8 to either
        // side on both axes. The first one whose front hit carries a TouchUtil is kept; where a
        // HUD element lies in front, that point is passed over.
        for (float dx : {0.0f, -0.8f, 0.8f}) {
            for (float dz : {0.0f, -0.8f, 0.8f}) {
                const glm::vec2 p(
                    camera->WorldToScreenPoint(c.place->Position() + glm::vec3(dx, 0.3f, dz)));
                const auto hits = engine::ui::EventSystem::Current()->RaycastAll(p);
                if (!found && !hits.empty() && hits.front().gameObject.Get() != nullptr &&
                    hits.front().gameObject.Get()->GetComponent<TouchUtil>() != nullptr) {
                    found = p;
                }
            }
        }
        ASSERT_TRUE(found.has_value());
        const glm::vec2 at = *found;
        // A drag across the place opens nothing.
        script.MouseMove(at, 0).MouseDown(at, 0);
        // The pointer is released 60 units to the right of where it went down, which has to count
        // as a drag and not as a tap.
        script.MouseMove(at + glm::vec2(60.0f, 0.0f), 1).MouseUp(at + glm::vec2(60.0f, 0.0f), 2);
        Step(4);
        EXPECT_EQ(UIMgr::GetPanel<UISpecialDispatchLayer>(), nullptr);
        // Clicks at the very point where the drag began, so the movement is the only difference
        // between opening nothing and opening the panel.
        script.MouseMove(at, 0).Click(at, 0);
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UISpecialDispatchLayer>() != nullptr; }, 5.0));
        EXPECT_EQ(UIMgr::GetPanel<UISpecialDispatchLayer>()->Type(), c.type);
        EXPECT_EQ(UIMgr::GetPanel<UISpecialDispatchLayer>()->WorkIndex(), 0);
        // The panel has to be gone before the next place is tried, or that round would find this
        // one still open.
        Close();
        // The camera swings back over a second.
        Step(45);
    }
}

}  // namespace
}  // namespace hx::testing
