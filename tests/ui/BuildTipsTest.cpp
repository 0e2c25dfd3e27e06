// The finished-stage tip and the build task card in the booted game: the stage's gold bonus and
// box count, the box group hidden without boxes, the owed boxes reaching the merge board, a long
// title cut with "…", the 3 seconds it stays, nothing shown before the house's first stage; the
// card's texts, its two buttons and the work start when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/WarPlatformInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ServerUtil.h"
#include "progression/ArchivementMgr.h"
#include "tests/ui/BootedPanelFixture.h"
#include "ui/UIBuildFinishTip.h"
#include "ui/UIBuildTaskConfirm.h"
#include "world/HouseManager.h"

namespace hx::testing {
namespace {

class BuildTipsTest : public BootedPanelFixture {
  protected:
    void SetUp() override {
        BootedPanelFixture::SetUp();
        ServerUtil::SetErrorSink([this](const std::string&, const std::string& iValue, int,
                                        const std::string&, int,
                                        int) { reports.push_back(iValue); });
    }
    void TearDown() override {
        ServerUtil::SetErrorSink(nullptr);
        BootedPanelFixture::TearDown();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // The house built up to the index, with the cards of the steps begun so far claimed, as
    // the claims rebuilt from build progress hold them.
    void SetBuildIndex(int iIndex) {
        Data().islandInfo.GetHouse(1001)->BuildIndex(iIndex);
        ArchivementMgr::ReArchiveAll();
    }
    // A step finishes the way the house build service finishes it.
    UIBuildFinishTip* FinishStep() {
        HouseManager::Instance().CheckStateFinished();
        StepUntil([] { return UIMgr::GetPanel<UIBuildFinishTip>() != nullptr; }, 2.0);
        return UIMgr::GetPanel<UIBuildFinishTip>();
    }
    std::vector<std::string> reports;
};

TEST_F(BuildTipsTest, AFinishedStageShowsItsBonusAndBoxesHandsOutTheBoxesAndGoesAfterThreeSeconds) {
    struct Case {
        float goldBuff;
        std::vector<int> boxes;
        const char* gold;
        const char* count;
        bool boxGroup;
    };
    const Case cases[] = {
        {0.05f, {1, 2}, "+ 5%", "x3", true},
        {0.29f, {}, "+ 29%", "x0", false},
        {0.005f, {0}, "+ 0%", "x0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(101);
        ASSERT_NE(row, nullptr);
        row->GoldBuff = c.goldBuff;
        row->RwdNum = c.boxes;
        SetBuildIndex(4);  // stage 101 (blocks 0-3) is finished, 102 is next
        Data().playerInfo.AchieveRewards()[2] = 3;
        WarPlatformInfo& board = *Data().GetMergeItemsInfo();
        board.tempItemList.clear();
        UIBuildFinishTip* tip = FinishStep();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->ShownStageId(), 101);
        EXPECT_EQ(Part(*tip, "img_bg/Left/txt_goldBuffNum")->GetText(), c.gold);
        EXPECT_EQ(Part(*tip, "img_bg/Right/txt_BoxCnt")->GetText(), c.count);
        EXPECT_EQ(Shown(*tip, "img_bg/Right"), c.boxGroup);
        EXPECT_EQ(Part(*tip, "img_bg/SceneName")->GetText(), "Finished: Next build step");
        EXPECT_EQ(Part<engine::ui::Image>(*tip, "img_bg/img_iconBG")->SpriteName(),
                  "Texture/BuildingIcon/ach_icon_1");
        // The owed boxes went to the merge board: on its slots or waiting in its queue.
        EXPECT_TRUE(Data().playerInfo.AchieveRewards().empty());
        int boxes = static_cast<int>(board.tempItemList.size());
        for (const PlatformUnitInfo& slot : board.unitInfoList) {
            boxes += slot.ItemId == 2 && slot.State == PlatformUnitState::InBox ? 1 : 0;
        }
        EXPECT_GE(boxes, 3);
        // It stays three seconds.
        Step(static_cast<int>(2.8 * 30));
        EXPECT_NE(UIMgr::GetPanel<UIBuildFinishTip>(), nullptr);
        Step(10);
        EXPECT_EQ(UIMgr::GetPanel<UIBuildFinishTip>(), nullptr);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(BuildTipsTest, ALongNameIsCutNoStageYetShowsNothingAndAMissingStageIsReported) {
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(101);
    ASSERT_NE(row, nullptr);
    row->Discrip = "A stage name far too long to fit on the one line of the stage tip's title";
    SetBuildIndex(4);
    UIBuildFinishTip* tip = FinishStep();
    ASSERT_NE(tip, nullptr);
    const std::string title = Part(*tip, "img_bg/SceneName")->GetText();
    EXPECT_LT(title.size(), std::string("Finished: ").size() + row->Discrip.size());
    EXPECT_EQ(title.rfind("Finished: A stage", 0), 0u) << title;
    EXPECT_EQ(title.substr(title.size() - std::string("…").size()), "…") << title;
    UIMgr::ClosePanel(UIBuildFinishTip::NAME);
    Step(2);

    // Before the house's first stage is finished nothing is announced or reported.
    SetBuildIndex(0);
    HouseManager::Instance().CheckStateFinished();
    Step(30);
    EXPECT_EQ(UIMgr::GetPanel<UIBuildFinishTip>(), nullptr);
    EXPECT_TRUE(reports.empty());

    // A house whose next stage (201, moved to it) follows no stage row: the report, no tip.
    auto next = EntityData_achievementCfgMgr::Instance().GetDataByID(201);
    ASSERT_NE(next, nullptr);
    next->HouseID = 1001;
    next->Condition = 30;
    SetBuildIndex(28);
    HouseManager::Instance().CheckStateFinished();
    Step(30);
    EXPECT_EQ(UIMgr::GetPanel<UIBuildFinishTip>(), nullptr);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "startAnimCfg Err:200,HouseId:1001"), 1);
}

TEST_F(BuildTipsTest, TheTaskCardShowsItsTaskBothButtonsCloseItAndItsGoingStartsTheWork) {
    int started = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnPlayerStartWork, this,
                                                      [&started] { ++started; });
    for (const char* pressed : {"img_bg/btn_claim", "img_bg/btn_close"}) {
        SCOPED_TRACE(pressed);
        auto data = std::make_shared<UIBuildTaskConfirmData>();
        data->name = "Lay the foundations";
        data->gold = "+ 2%";
        data->sprite = "Texture/BuildingIcon/ach_icon_3";
        UIMgr::OpenPanel(UIBuildTaskConfirm::NAME, data, PanelLevel::PopUI);
        ASSERT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UIBuildTaskConfirm>() != nullptr; }, 2.0));
        UIBuildTaskConfirm* card = UIMgr::GetPanel<UIBuildTaskConfirm>();
        EXPECT_EQ(Part(*card, "img_bg/txt_name")->GetText(), "Lay the foundations");
        EXPECT_EQ(Part(*card, "img_bg/txt_goldBuffNum")->GetText(), "+ 2%");
        EXPECT_EQ(Part<engine::ui::Image>(*card, "img_bg/img_icon")->SpriteName(),
                  "Texture/BuildingIcon/ach_icon_3");
        EXPECT_FALSE(card->CheckGuideStepEnd());
        const int before = started;
        Part<engine::ui::Button>(*card, pressed)->OnClick().Invoke();
        Step(2);
        EXPECT_EQ(UIMgr::GetPanel<UIBuildTaskConfirm>(), nullptr);
        EXPECT_EQ(started, before + 1);
    }
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace
}  // namespace hx::testing
