// The ornaments editor in the booted game, opened as the HUD's ornament button opens it (level
// Common, the shown house's row): its slot tabs and ornament rows, trying ornaments, back and OK,
// purchases for gems or a video, the requirement of a locked slot, the "new" marks, and its
// buttons held during the first frame and while closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "ui/OrnamentsItem.h"
#include "ui/OrnamentsTab.h"
#include "ui/UIOrnamentsLayer.h"
#include "ui/UIOrnamentsLayerData.h"
#include "ui/UITip.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"
#include "world/HouseController.h"
#include "world/OrnamentManager.h"

namespace hx::testing {
namespace {

// The tests are tied to this house: SetUp stops if the game shows another one, because the
// ornament ids, the build indices and the logged payloads such as "1001_101102" expected below
// belong to it.
constexpr int kHouse = 1001;

// Boots the game and gives the shown house a known build index, owned ornaments and placement. The
// tests then compare three separate states: the placement saved in the house record, the editor's
// own working copy, and the models standing on the house. Trying an ornament changes the last two,
// and OK carries the working copy into the record.
class UIOrnamentsLayerTest : public BootFixture {
  protected:
    // The order matters. The HUD must be up before the house record is edited, the models are
    // reloaded after the record has changed so that they match it, and the SDK is reset last so
    // that a test counts the events of its own taps and not those of the boot.
    void SetUp() override {
        BootFixture::SetUp();
        Boot();
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
        ASSERT_EQ(HouseController::GetCurrentHouseId(), kHouse);
        house = HouseController::GetHouseInfo(kHouse, true);
        ASSERT_NE(house, nullptr);
        // Slots 0 (build index 4) and 1 (8) are open, slot 2 (12) is not.
        house->BuildIndex(10);
        // A key in this map means the ornament is owned, and its value is the "new" mark, so false
        // stands for owned and already seen. The placement on the next line maps a slot to an
        // ornament id.
        Owned() = {{101101, false}, {101102, false}};
        house->OrnamentIds() = {{0, 101101}};
        OrnamentManager::Instance().LoadAllOrnaments(false);
        Step(3);
        QelSdk::Reset();
    }
    // Derived fixtures replace this to boot over other assets or with a picture. It is called from
    // SetUp and once more by the test that starts a second run, so an override has to cope with
    // being called twice on the same data directory.
    virtual void Boot() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
    }

    // A reference into the live save: assigning to it changes what the game itself sees. Set it
    // before opening the editor, as the rows are drawn from it when a tab is listed.
    static std::map<int, bool>& Owned() {
        return GameDataManager::Instance().GetGameData().otherInfo.OrnamentsDic;
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }

    // Opens the editor for the shown house as the game does; it accepts taps one frame later.
    UIOrnamentsLayer* Open(std::optional<EntityData_HouseCfg> iRow = std::nullopt) {
        // A test can hand in an altered copy of the house row, which leaves the config table as it
        // is; without one the row of the shown house is used. The result is null if the panel is
        // not up within five seconds.
        auto data = std::make_shared<UIOrnamentsLayerData>();
        data->Config(iRow ? *iRow
                          : *EntityData_HouseCfgMgr::Instance().GetDataByID(
                                HouseController::GetCurrentHouseId()));
        UIMgr::OpenPanel<UIOrnamentsLayer>(PanelLevel::Common, data);
        StepUntil([] { return UIMgr::GetPanel<UIOrnamentsLayer>() != nullptr; }, 5.0);
        return UIMgr::GetPanel<UIOrnamentsLayer>();
    }
    // Two steps take the editor past the frame in which it ignores taps. An editor that still
    // refuses them comes back as null, so one null check in the test covers both opening and
    // readiness.
    UIOrnamentsLayer* OpenReady(std::optional<EntityData_HouseCfg> iRow = std::nullopt) {
        UIOrnamentsLayer* editor = Open(std::move(iRow));
        Step(2);
        return editor != nullptr && editor->Accepting() ? editor : nullptr;
    }
    bool Closed() {
        return StepUntil([] { return UIMgr::GetPanel<UIOrnamentsLayer>() == nullptr; }, 3.0);
    }

    // An empty path presses the button on iRoot itself, as tabs and ornament rows need. True means
    // that a button was found and took the press, not that the editor acted on it: OK pressed in
    // the first frame returns true and has no effect. A null root or a missing object or button
    // gives false.
    static bool Press(engine::GameObject* iRoot, const std::string& iPath) {
        engine::Transform* t = iRoot == nullptr ? nullptr
                               : iPath.empty()  ? &iRoot->GetTransform()
                                                : iRoot->GetTransform().Find(iPath);
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    static bool PressButton(UIOrnamentsLayer* iEditor, const std::string& iName) {
        return Press(iEditor->GetGameObject(), "layer_bottom/img_box/" + iName);
    }
    // Looks at the object's own active flag, so an inactive parent does not count. A path that
    // does not exist reads as not shown.
    static bool Shown(engine::Component* iRow, const std::string& iPath) {
        engine::Transform* t = iRow->GetGameObject()->GetTransform().Find(iPath);
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    static std::string TextOf(engine::Component* iRow, const std::string& iPath) {
        engine::Transform* t = iRow->GetGameObject()->GetTransform().Find(iPath);
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "";
    }
    // Searches the rows of the selected tab, so the tab has to be chosen first; an ornament of
    // another slot gives null.
    static OrnamentsItem* Row(UIOrnamentsLayer* iEditor, int iOrnamentId) {
        for (OrnamentsItem* row : iEditor->ShownItems()) {
            if (row->OrnamentId() == iOrnamentId) {
                return row;
            }
        }
        return nullptr;
    }
    // Keeps the order of the rows, so comparing with a list of ids checks their order as well.
    static std::vector<int> ShownIds(UIOrnamentsLayer* iEditor) {
        std::vector<int> ids;
        for (OrnamentsItem* row : iEditor->ShownItems()) {
            ids.push_back(row->OrnamentId());
        }
        return ids;
    }
    // Presses the tab of the slot by its button.
    static bool PressTab(UIOrnamentsLayer* iEditor, int iSlot) {
        // Tabs stand in slot order, so the slot is the index. A slot past the last tab gives false
        // instead of reading beyond the list.
        const std::vector<OrnamentsTab*> tabs = iEditor->Tabs();
        return iSlot < static_cast<int>(tabs.size()) && Press(tabs[iSlot]->GetGameObject(), "");
    }
    // The name of the model each slot shows.
    static std::vector<std::string> Models() {
        // The result has three entries, one per slot, with an empty string where no model stands,
        // so {"Ornament_101101", "", ""} means a model in slot 0 alone.
        std::vector<std::string> names;
        for (int slot = 0; slot < 3; ++slot) {
            engine::GameObject* model = OrnamentManager::Instance().GetOneOrnament(slot);
            names.push_back(model != nullptr ? model->Name() : "");
        }
        return names;
    }
    // Counts events of this name whose payload type matches; the default "*" accepts any type.
    static int Logged(const std::string& iName, const std::string& iType = "*") {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName && (iType == "*" || payload.type == iType) ? 1 : 0;
        }
        return n;
    }
    // The list holds earlier sounds too, including those from before the editor was opened, so
    // tests note the count first and check by how much it grew.
    static int Played(const std::string& iSound) {
        const auto& played = AudioManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), iSound));
    }
    // A menu without a canvas group counts as fully visible. The HUD menu must exist, since the
    // panel is used without a check.
    static float MenuAlpha() {
        auto* group =
            UIMgr::GetPanel("UIMenu")->GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
        return group != nullptr ? group->Alpha() : 1.0f;
    }
    // The requirement text with a known wording.
    void UseRequirementText() {
        const std::filesystem::path file = dataDir / "texts.json";
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before the table reads it on the next line. The {0} is where the step
        // number goes.
        std::ofstream(file) << R"({"UITexts_1008": "Unlocks at build step {0}"})";
        ASSERT_TRUE(Localization::Instance().Table().LoadFile(file, "English"));
    }

    // Points into the save of the current run. After a restart it must be fetched again, as the
    // test with a second run does.
    HouseInfo* house = nullptr;
    // Set by the listener that the back test registers for the new-ornament event.
    bool heardNew = false;
};

// The booted game over a copy of its assets in which every ornament of house 1001 slots 0 and 1
// has a small model.
class UIOrnamentsLayerModelsTest : public UIOrnamentsLayerTest {
  protected:
    // The copy is made when it is not there yet, so a second run in the same test finds the same
    // assets. The model files have to be written before the app is made and started over the
    // folder.
    void Boot() override {
        const std::filesystem::path assets = dataDir / "assets";
        if (!std::filesystem::exists(assets)) {
            // The recursive copy creates the target folder itself but not missing parents, so the
            // data directory has to exist first.
            std::filesystem::create_directories(dataDir);
            std::filesystem::copy(HALVORNIX_ASSETS_DIR, assets,
                                  std::filesystem::copy_options::recursive);
            const std::filesystem::path bundle = assets / "bundles" / OrnamentManager::kBundle;
            std::filesystem::create_directories(bundle);
            for (const char* model :
                 {"Ornament_101101", "Ornament_101102", "Ornament_101201", "Ornament_101202"}) {
                // The file name and the "name" inside it are the same, and Models() later compares
                // that name. The pieces join to {"name": "Ornament_101101", "position": [2, 0.5,
                // -2]}.
                std::ofstream(bundle / (std::string(model) + ".json"))
                    << R"({"name": ")" << model << R"(", "position": [2, 0.5, -2]})";
            }
        }
        MakeApp(std::nullopt, assets.string());
        ASSERT_NE(GameBoot::Start(*app), nullptr);
    }
};

// The booted game drawn offscreen.
class UIOrnamentsLayerScreenTest : public UIOrnamentsLayerTest {
  protected:
    // MakeScreenshotRun takes the place of making and starting the app here; the frontend it
    // returns is what later writes the picture.
    void Boot() override {
        shot = dataDir / "ornaments.png";
        frontend = MakeScreenshotRun(shot, 600);
    }
    // Releases the frontend before the base fixture ends the run it draws.
    void TearDown() override {
        frontend.reset();
        UIOrnamentsLayerTest::TearDown();
    }

    std::filesystem::path shot;
    std::unique_ptr<engine::Frontend> frontend;
};

TEST_F(UIOrnamentsLayerTest, OpeningHidesTheHudHoldsTheButtonsForAFrameAndListsTheFirstSlot) {
    UIOrnamentsLayer* editor = Open();
    ASSERT_NE(editor, nullptr);
    // Held across the steps below, so that the check after them can tell that this same editor is
    // still open.
    const engine::Handle<UIOrnamentsLayer> editorHeld(editor);
    // The first frame: OK does nothing yet.
    EXPECT_FALSE(editor->Accepting());
    // The button takes the press, but the editor is not accepting yet and drops it: after the
    // steps it is still open and no save click has been logged.
    ASSERT_TRUE(PressButton(editor, "btn_ok"));
    Step(2);
    ASSERT_EQ(UIMgr::GetPanel<UIOrnamentsLayer>(), editorHeld.Get());
    EXPECT_TRUE(editor->Accepting());
    EXPECT_EQ(Logged("ornaments_save_click"), 0);
    EXPECT_FLOAT_EQ(MenuAlpha(), 0.0f);
    // The builder may not exist at this point, in which case this check is left out.
    if (hx::Player* builder = WorkersFactory::Instance().Player.Get()) {
        EXPECT_TRUE(builder->interruptCameraFocus());
    }

    const std::vector<OrnamentsTab*> tabs = editor->Tabs();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_TRUE(tabs[0]->Selected());
    EXPECT_FALSE(tabs[1]->Selected());
    EXPECT_FALSE(tabs[0]->Locked());
    EXPECT_FALSE(tabs[1]->Locked());
    EXPECT_TRUE(tabs[2]->Locked());
    // The type comes from the house row and is not the slot index: slot 2 carries type 3.
    EXPECT_EQ(tabs[2]->type, 3);

    EXPECT_TRUE(editor->ListShown());
    EXPECT_FALSE(editor->RequirementShown());
    EXPECT_EQ(ShownIds(editor), (std::vector<int>{101101, 101102}));
    struct Case {
        int id;
        bool placed;
        const char* buff;
    };
    for (const Case& c : {Case{101101, true, "+ 2%"}, Case{101102, false, "+ 3%"}}) {
        SCOPED_TRACE(c.id);
        OrnamentsItem* row = Row(editor, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row, "img_selected"), c.placed);
        EXPECT_EQ(TextOf(row, "objBuff/textBuff"), c.buff);
        EXPECT_TRUE(Shown(row, "objBuff"));
        // Owned: no lock, no price, the icon in colour.
        EXPECT_FALSE(Shown(row, "img_lock"));
        EXPECT_FALSE(Shown(row, "btn_gem"));
        EXPECT_FALSE(Shown(row, "btn_ad"));
        EXPECT_FALSE(row->img_icon->IsGrey());
    }
    // The same tab again changes nothing.
    ASSERT_TRUE(PressTab(editor, 0));
    EXPECT_EQ(editor->SelectedTab(), 0);
    EXPECT_EQ(ShownIds(editor), (std::vector<int>{101101, 101102}));
}

TEST_F(UIOrnamentsLayerTest, ALockedSlotNamesItsBuildStepAndShowsNoList) {
    UseRequirementText();
    {
        UIOrnamentsLayer* editor = OpenReady();
        ASSERT_NE(editor, nullptr);
        const int clicks = Played("Audio/click_btn");
        ASSERT_TRUE(PressTab(editor, 2));
        EXPECT_EQ(Played("Audio/click_btn"), clicks + 1);
        EXPECT_EQ(editor->SelectedTab(), 2);
        EXPECT_TRUE(editor->Tabs()[2]->Selected());
        EXPECT_TRUE(editor->Tabs()[2]->Locked());
        // Slot 2 comes with the house's fourth build step.
        EXPECT_TRUE(editor->RequirementShown());
        // The text names the build step, 4, and not the build index, 12, that opens the slot.
        EXPECT_EQ(editor->RequirementText(), "Unlocks at build step 4");
        EXPECT_FALSE(editor->ListShown());
        // Back to an open slot: the list again.
        ASSERT_TRUE(PressTab(editor, 1));
        EXPECT_FALSE(editor->RequirementShown());
        EXPECT_TRUE(editor->ListShown());
        EXPECT_EQ(ShownIds(editor), (std::vector<int>{101201, 101202}));
        ASSERT_TRUE(PressButton(editor, "btn_back"));
        // The first editor must be gone before another is opened with a different row; otherwise
        // the lookup in Open() could return the old one.
        ASSERT_TRUE(Closed());
    }
    // A house row with more build indices than slot types: the shorter list counts, with an
    // error naming the house; a slot without an ornament step shows the requirement without one.
    EntityData_HouseCfg row = *EntityData_HouseCfgMgr::Instance().GetDataByID(kHouse);
    // Five build indices against four types give min(5, 4) = 4 tabs, so the 40 is dropped. Slot 3
    // opens at 30 while the house stands at 10, so it is locked, and as the house has no ornament
    // step for it the {0} is filled with nothing.
    row.OrnamentTrigger = {4, 8, 12, 30, 40};
    row.OrnamentID = {1, 2, 3, 1};
    // Capturing starts before the editor opens because the mismatch is reported during opening,
    // ahead of any tap.
    engine::LogCapture log;
    UIOrnamentsLayer* editor = OpenReady(row);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Tabs().size(), 4u);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "house 1001 has 4 ornament slots but 5 unlock steps"),
        1);
    ASSERT_TRUE(PressTab(editor, 3));
    EXPECT_TRUE(editor->RequirementShown());
    EXPECT_EQ(editor->RequirementText(), "Unlocks at build step ");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "house 1001 has no ornament step for slot 3"), 1);
}

TEST_F(UIOrnamentsLayerTest, ASlotTypeWithoutOrnamentsOfTheHouseListsNothing) {
    EntityData_HouseCfg row = *EntityData_HouseCfgMgr::Instance().GetDataByID(kHouse);
    // The trigger 1 lies below the house's build index 10, so slot 2 is open and shows its list,
    // not a requirement. No ornament of the house has type 9, which leaves that list empty.
    row.OrnamentTrigger = {4, 8, 1};
    row.OrnamentID = {1, 2, 9};
    UIOrnamentsLayer* editor = OpenReady(row);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(PressTab(editor, 2));
    EXPECT_EQ(editor->SelectedTab(), 2);
    EXPECT_TRUE(ShownIds(editor).empty());
    EXPECT_TRUE(editor->ListShown());
    EXPECT_FALSE(editor->RequirementShown());
    // OK keeps the saved arrangement as it was.
    ASSERT_TRUE(PressButton(editor, "btn_ok"));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101101}}));
}

TEST_F(UIOrnamentsLayerModelsTest, BackAfterTryingThreeKeepsThePlacementAndTheModelsAsSaved) {
    // Past 12, so slot 2 is open as well. Left at 10, it would show its requirement and there
    // would be no row of 101301 to press further down.
    house->BuildIndex(13);
    Owned() = {{101101, false}, {101102, false}, {101201, false}, {101202, false}};
    const std::vector<std::string> saved = {"Ornament_101101", "", ""};
    // Models arrive over several frames. The saved one has to stand on the house before the editor
    // opens, because the camera check below depends on the slot having a model.
    ASSERT_TRUE(StepUntil([&saved] { return Models() == saved; }, 3.0));
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    // The slot shows a model: the camera turns to it.
    EXPECT_TRUE(ConstValue::ISCAMERA_FOCUS);
    EventListenerManager::Instance().AddEventListener(ListenerType::OnGetNewOrnament, this,
                                                      [this] { heardNew = true; });

    // Three tries: 101102 in slot 0, then 101201 and 101202 in slot 1, each shown on the house.
    const int sounds = Played("Audio/add_ornaments");
    ASSERT_TRUE(Press(Row(editor, 101102)->GetGameObject(), ""));
    EXPECT_EQ(Logged("ornaments_change", "1001_101102"), 1);
    EXPECT_TRUE(Shown(Row(editor, 101102), "img_selected"));
    EXPECT_FALSE(Shown(Row(editor, 101101), "img_selected"));
    ASSERT_TRUE(PressTab(editor, 1));
    ASSERT_TRUE(Press(Row(editor, 101201)->GetGameObject(), ""));
    const std::vector<std::string> tried = {"Ornament_101102", "Ornament_101201", ""};
    EXPECT_TRUE(StepUntil([&tried] { return Models() == tried; }, 3.0));
    ASSERT_TRUE(Press(Row(editor, 101202)->GetGameObject(), ""));
    const std::vector<std::string> last = {"Ornament_101102", "Ornament_101202", ""};
    EXPECT_TRUE(StepUntil([&last] { return Models() == last; }, 3.0));
    EXPECT_EQ(Played("Audio/add_ornaments"), sounds + 3);
    // Each slot keeps its latest try: 101202 replaced 101201 in slot 1, while slot 0 still holds
    // 101102 although its tab was left. The house record has not moved.
    EXPECT_EQ(editor->WorkingOrnaments(), (std::map<int, int>{{0, 101102}, {1, 101202}}));
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101101}}));

    // An unowned ornament only plays its sound.
    ASSERT_TRUE(PressTab(editor, 2));
    const int changes = Logged("ornaments_change");
    ASSERT_TRUE(Press(Row(editor, 101301)->GetGameObject(), ""));
    EXPECT_EQ(Played("Audio/add_ornaments"), sounds + 4);
    EXPECT_EQ(Logged("ornaments_change"), changes);
    EXPECT_EQ(editor->WorkingOrnaments(), (std::map<int, int>{{0, 101102}, {1, 101202}}));
    EXPECT_EQ(Models(), last);

    ASSERT_TRUE(PressButton(editor, "btn_back"));
    EXPECT_FALSE(editor->Accepting());
    // While it closes neither OK nor a tab acts.
    ASSERT_TRUE(PressButton(editor, "btn_ok"));
    ASSERT_TRUE(PressTab(editor, 0));
    EXPECT_EQ(editor->SelectedTab(), 2);
    EXPECT_EQ(Logged("ornaments_save_click"), 0);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101101}}));
    EXPECT_TRUE(StepUntil([&saved] { return Models() == saved; }, 3.0));
    EXPECT_EQ(Models(), saved);
    EXPECT_TRUE(heardNew);
    EXPECT_FLOAT_EQ(MenuAlpha(), 1.0f);
    // The camera flag is cleared some time after the panel has gone, hence the wait.
    EXPECT_TRUE(StepUntil([] { return !ConstValue::ISCAMERA_FOCUS; }, 2.0));
}

TEST_F(UIOrnamentsLayerModelsTest, OkKeepsTheTriedModelForTheNextRunAndACloseFromOutsideDropsATry) {
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Press(Row(editor, 101102)->GetGameObject(), ""));
    ASSERT_TRUE(PressButton(editor, "btn_ok"));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101102}}));
    const std::vector<std::string> placed = {"Ornament_101102", "", ""};
    EXPECT_TRUE(StepUntil([&placed] { return Models() == placed; }, 3.0));

    // Closed by something else while a try shows: the saved model comes back.
    editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Press(Row(editor, 101101)->GetGameObject(), ""));
    const std::vector<std::string> tried = {"Ornament_101101", "", ""};
    EXPECT_TRUE(StepUntil([&tried] { return Models() == tried; }, 3.0));
    // This goes past the back and OK buttons, so the editor has to restore the saved model as part
    // of being closed, whoever closes it.
    UIMgr::ClosePanel(UIOrnamentsLayer::NAME);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(StepUntil([&placed] { return Models() == placed; }, 3.0));
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101102}}));
    EXPECT_FLOAT_EQ(MenuAlpha(), 1.0f);

    // A quit saves: the next run shows the chosen ornament.
    EventListenerManager::Instance().RemoveEventListener(this);
    // Quitting is requested first so that the Run() after it ends instead of playing on. The save
    // must be written before EndRun(), since the next Boot() reads the placement from it.
    app->Quit();
    app->Run();
    EndRun();
    Boot();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
    HouseInfo* again = HouseController::GetHouseInfo(kHouse, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->OrnamentIds(), (std::map<int, int>{{0, 101102}}));
    EXPECT_TRUE(StepUntil([&placed] { return Models() == placed; }, 3.0));
}

TEST_F(UIOrnamentsLayerTest, OkWritesTheTriedPlacementIntoTheHouseRecordOnce) {
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Press(Row(editor, 101102)->GetGameObject(), ""));
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101101}}));
    ASSERT_TRUE(PressButton(editor, "btn_ok"));
    // This second press lands while the editor is already closing; it must not log another save
    // click.
    ASSERT_TRUE(PressButton(editor, "btn_ok"));
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101102}}));
    EXPECT_EQ(Logged("ornaments_save_click", "1001"), 1);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Logged("ornaments_save_click"), 1);
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101102}}));
}

TEST_F(UIOrnamentsLayerTest, PricesOfferTheVideoTheGemsOrNeither) {
    Owned() = {{101101, false}};
    // This edits the live config row, and does so before the editor opens because the rows take
    // their price from it when they are listed.
    EntityData_OrnamentCfgMgr::Instance().GetDataByID(101202)->Gem = -5;
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    struct Case {
        int slot;
        int id;
        bool video;
        bool gems;
        const char* price;
    };
    const Case cases[] = {
        {0, 101102, true, false, "0"},   // free for a video
        {1, 101201, false, true, "50"},  // gems only
        {1, 101202, false, false, "0"},  // a negative price: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Presses the tab when it is not the selected one already; the first case needs no press
        // because the editor opens on slot 0.
        ASSERT_TRUE(c.slot == editor->SelectedTab() || PressTab(editor, c.slot));
        OrnamentsItem* row = Row(editor, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row, "btn_ad"), c.video);
        EXPECT_EQ(Shown(row, "btn_gem"), c.gems);
        // A free ornament and one with a negative price both carry 0 here, so the two buttons, not
        // the number, tell them apart.
        EXPECT_EQ(row->gem, std::stoi(c.price));
        if (c.gems) {
            EXPECT_EQ(TextOf(row, "btn_gem/txt_gem"), c.price);
        }
        EXPECT_TRUE(Shown(row, "img_lock"));
        EXPECT_TRUE(row->img_icon->IsGrey());
    }
}

TEST_F(UIOrnamentsLayerTest, TooFewGemsBuyNothingAndABoughtOrnamentIsOwnedNotPlaced) {
    Owned() = {{101101, false}, {101102, false}};
    // The ornament costs 50, so 10 is too few. The later 100 pays for it and leaves 50.
    Player().Gem(10);
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(PressTab(editor, 1));
    OrnamentsItem* row = Row(editor, 101201);
    ASSERT_NE(row, nullptr);
    const int spends = Played("Audio/gems_spend");
    ASSERT_TRUE(Press(row->GetGameObject(), "btn_gem"));
    EXPECT_FALSE(Owned().contains(101201));
    EXPECT_EQ(Player().Gem(), 10);
    // The spend sound and the click event come with every tap on the price, even a refused one;
    // the success event is what marks a purchase.
    EXPECT_EQ(Played("Audio/gems_spend"), spends + 1);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 1.0));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Not enough gems!");
    EXPECT_EQ(Logged("gem_use_click", "Ornament"), 1);
    EXPECT_EQ(Logged("gem_use_click_success"), 0);
    EXPECT_EQ(Logged("ornaments_change"), 0);

    Player().Gem(100);
    ASSERT_TRUE(Press(row->GetGameObject(), "btn_gem"));
    EXPECT_EQ(Player().Gem(), 50);
    ASSERT_TRUE(Owned().contains(101201));
    // The row is redrawn owned, marked new once; nothing is placed.
    EXPECT_FALSE(Shown(row, "btn_gem"));
    EXPECT_FALSE(Shown(row, "img_lock"));
    EXPECT_TRUE(Shown(row, "img_new"));
    EXPECT_FALSE(Shown(row, "img_selected"));
    EXPECT_EQ(editor->WorkingOrnaments(), (std::map<int, int>{{0, 101101}}));
    EXPECT_EQ(house->OrnamentIds(), (std::map<int, int>{{0, 101101}}));
    // A second tap on the owned row's hidden price buys nothing more.
    Press(row->GetGameObject(), "btn_gem");
    EXPECT_EQ(Player().Gem(), 50);
}

TEST_F(UIOrnamentsLayerTest, AFreeOrnamentComesWithOneWatchedVideoHoweverOftenItIsTapped) {
    Owned() = {{101101, false}};
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    OrnamentsItem* row = Row(editor, 101102);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Press(row->GetGameObject(), "btn_ad"));
    // The purchase stays pending until the video has ended, and the two taps that follow must not
    // start another.
    EXPECT_TRUE(row->PurchasePending());
    Press(row->GetGameObject(), "btn_ad");
    Press(row->GetGameObject(), "btn_ad");
    ASSERT_TRUE(StepUntil([] { return Owned().contains(101102); }, 5.0));
    // Gives a second reward, had one been started, time to arrive before the videos are counted.
    Step(5);
    EXPECT_EQ(Logged("watch_video_success"), 1);
    EXPECT_FALSE(row->PurchasePending());
    EXPECT_FALSE(Shown(row, "btn_ad"));
    EXPECT_EQ(editor->WorkingOrnaments(), (std::map<int, int>{{0, 101101}}));
}

TEST_F(UIOrnamentsLayerTest, TheNewMarkShowsOnTheFirstListingOnly) {
    Owned() = {{101101, false}, {101102, true}};
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Tabs()[0]->NewShown());
    EXPECT_TRUE(Shown(Row(editor, 101102), "img_new"));
    EXPECT_FALSE(Shown(Row(editor, 101101), "img_new"));
    // Listing the row already clears the mark in the save, while the row on screen keeps showing
    // it. That is why the mark is gone when the tab is listed again.
    EXPECT_FALSE(Owned().at(101102));
    ASSERT_TRUE(PressTab(editor, 1));
    ASSERT_TRUE(PressTab(editor, 0));
    EXPECT_FALSE(Shown(Row(editor, 101102), "img_new"));
    EXPECT_FALSE(editor->Tabs()[0]->NewShown());
    // Two ornaments of slot 0 and two of slot 1. Listing slot 0 a second time adds none.
    EXPECT_EQ(editor->ShowedIds().size(), 4u);
}

TEST_F(UIOrnamentsLayerScreenTest, TheEditorSlidesUpUnderTheHouse) {
    UIOrnamentsLayer* editor = OpenReady();
    ASSERT_NE(editor, nullptr);
    Step(20);  // the show clip has run
    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    // The areas and pixel counts below are laid out for a picture 750 pixels wide.
    ASSERT_EQ(image->Width(), 750);
    const int h = image->Height();
    // The editor's sheet fills the lower part, its selected tab is framed in orange, and the
    // upper half is left to the island.
    const glm::ivec3 sheet(242, 237, 224);
    const glm::ivec3 selected(250, 166, 46);
    // Rows count down from the top, so h - 560 to h is the bottom strip. The limits are loose on
    // purpose of scale: at least 100 full rows of sheet colour there, over 120 x 25 = 3000 orange
    // pixels near its top for the tab, and fewer than 10 rows' worth of sheet colour above the
    // middle. The last argument is the colour tolerance.
    EXPECT_GT(CountNear(*image, 0, h - 560, 750, h, sheet, 4), 750 * 100);
    EXPECT_GT(CountNear(*image, 0, h - 560, 750, h - 400, selected, 6), 120 * 25);
    EXPECT_LT(CountNear(*image, 0, 200, 750, h / 2, sheet, 4), 750 * 10);
}

}  // namespace
}  // namespace hx::testing
