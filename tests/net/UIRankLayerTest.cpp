// The rank panel in the booted game: the HUD's rank button opens it, the frame is written with
// the offscreen screenshot and the panel's box, podium and close button are where a player sees
// them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "core/GameBoot.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"
#include "net/RankBtn.h"
#include "net/RankItem.h"
#include "net/UIRankLayer.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

class UIRankLayerTest : public BootFixture {};

TEST_F(UIRankLayerTest, TheRankButtonOpensThePanelInTheBootedGame) {
    const fs::path shot = dataDir / "rank.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 6);
    bool pressed = false;
    app->AddHook(engine::FramePhase::Input, [&] {
        if (pressed || app->GetTime().UnscaledTimeSinceStart() < 4.0) {
            return;
        }
        if (RankBtn* button = app->GetScene().FindFirst<RankBtn>()) {
            pressed = button->btn_rank != nullptr && button->btn_rank->Press();
        }
    });
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    ASSERT_TRUE(pressed);
    UIRankLayer* panel = UIMgr::GetPanel<UIRankLayer>();
    ASSERT_NE(panel, nullptr);
    // No server in this run: the substitute list, and the player's own row from the save.
    EXPECT_TRUE(panel->IsNetWorkError());
    EXPECT_EQ(panel->RankList().size(), 12u);
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    EXPECT_NE(panel->SelfText().find(player.UserName()), std::string::npos);
    // No server answered a place: the player's own row shows unranked, not first.
    RankItem* ownRow = nullptr;
    for (RankItem* row : app->GetScene().FindAll<RankItem>()) {
        if (row->GetGameObject()->Name() == "myRankItem") {
            ownRow = row;
        }
    }
    ASSERT_NE(ownRow, nullptr);
    ASSERT_NE(ownRow->RankText(), nullptr);
    EXPECT_EQ(ownRow->RankText()->GetText(), "-");
    EXPECT_EQ(panel->SelfText().rfind("-.", 0), 0u) << panel->SelfText();

    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 750);
    ASSERT_EQ(h, 1334);
    auto at = [&](int x, int y) {
        const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The box (light paper colour) fills the middle, the first place's podium (gold) stands
    // under the tabs and the close button (red) sits at the box's top right corner.
    const auto box = at(170, 300);
    EXPECT_GT(box[0], 220);
    EXPECT_GT(box[1], 215);
    const auto first = at(290, 520);
    EXPECT_GT(first[0], 230);
    EXPECT_GT(first[1], 180);
    EXPECT_LT(first[2], 90);
    const auto close = at(660, 300);
    EXPECT_GT(close[0], close[1] + 80);
    stbi_image_free(px);
    // Its close button closes it.
    ASSERT_TRUE(panel->GetGameObject()->GetTransform().Find("img_box/btn_close") != nullptr);
    auto* closeButton = panel->GetGameObject()
                            ->GetTransform()
                            .Find("img_box/btn_close")
                            ->GetGameObject()
                            .GetComponent<engine::ui::Button>();
    ASSERT_NE(closeButton, nullptr);
    EXPECT_TRUE(closeButton->Press());
    // It closes after its closing animation.
    for (int i = 0; i < 15; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(UIMgr::GetPanel<UIRankLayer>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
