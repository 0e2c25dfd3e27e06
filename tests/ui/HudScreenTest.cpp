// The island screen's HUD in the running game (the --screenshot run), at the levels 1, 9 and 20:
// by the layout's own rectangles no two of its elements overlap, each lies on the screen, every
// button is a whole touch target, and at least three quarters of the island between the top bar
// and the board stays in view with every button of the level shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameBoot.h"
#include "core/PanelLevel.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerUtil.h"
#include "server/GameServer.h"
#include "server/ServerSeeds.h"
#include "tests/core/BootFixture.h"
#include "tests/core/ScreenLayout.h"
#include "tests/net/LocalGameServer.h"

namespace hx::testing {
namespace {

// The panels the island screen shows at once; the flying bonus balloon and the pointing hand
// pass over the island for moments and are left out.
constexpr const char* kHudPanels[] = {
    "UITopLayer",       "UIMenu",         "UIShopBtnLayer",       "UITaskBtnLayer",
    "UIInvestBtnLayer", "UINoAdBtnLayer", "UIFriendMoleBtnLayer", "UISuperBuilderBtnLayer",
    "UISpeedUpLayer",   "UIBuyBtnLayer",  "UIMergeLayer"};

// Panels that open by themselves after a boot from a save (the offline earnings, the timed
// collection offer, the level-up); the screen is read under them.
constexpr const char* kPopups[] = {"UIOffLineLayer", "UIOfferPurchaseLayer", "UILevelUpLayer",
                                   "UIUnlockLayer",  "UIUnlockWorkManLayer", "UICongratsLayer"};

engine::Transform* PanelRoot(const std::string& iPanel) {
    Panel* panel = UIMgr::GetPanel(iPanel);
    return panel != nullptr ? &panel->GetGameObject()->GetTransform() : nullptr;
}

engine::Transform* Child(const std::string& iPanel, const std::string& iPath) {
    engine::Transform* root = PanelRoot(iPanel);
    return root != nullptr ? root->Find(iPath) : nullptr;
}

engine::ui::Rect RectOf(engine::Transform* iObject) {
    return iObject->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
}

struct HudCase {
    const char* save;
    const char* shot;
    // Buttons and bars the level shows, by panel path.
    std::vector<std::string> shown;
    // Elements shown by states of the level that come and go (a running boost, resting workers,
    // a full energy bar, the super builder's visit): shown by the test so that their places count.
    std::vector<std::string> forced;
    // A speed-up in its last seconds and a supervisor at work: the boost button beside both clocks.
    bool boosts = false;
};

// The case by its picture's name in test lists (not its bytes).
void PrintTo(const HudCase& iCase, std::ostream* iOut) {
    *iOut << iCase.shot;
}

class HudScreenTest : public BootFixture, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudScreenTest, NothingOverlapsAndThreeQuartersOfTheIslandStayInView) {
    const HudCase& c = GetParam();
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + c.save);
    const auto picture = ShotWithHook(c.shot, 8.0, [&c](int iFrame) {
        for (const char* popup : kPopups) {
            if (UIMgr::GetPanel(popup) != nullptr) {
                UIMgr::ClosePanel(popup);
            }
        }
        if (iFrame == 30 && c.boosts) {
            PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
            player.SpeedUpTime = static_cast<int>(EarningController::Instance().Now() + 20);
            player.SupervisorBuffTime = 600;
        }
        if (iFrame >= 30) {
            for (const std::string& path : c.forced) {
                const auto slash = path.find('/');
                if (engine::Transform* t = Child(path.substr(0, slash), path.substr(slash + 1))) {
                    t->GetGameObject().SetActive(true);
                }
            }
        }
    });
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->Width(), 750);
    KeepShot(c.shot);

    const engine::ui::Rect screen{0, 0, 750, 1334};
    ScreenLayout layout(screen);
    std::vector<std::string> small;
    for (const char* panel : kHudPanels) {
        engine::Transform* root = PanelRoot(panel);
        ASSERT_NE(root, nullptr) << panel << " is not open";
        if (std::string(panel) == "UIMergeLayer") {
            // The board is the ground its slots, the free box and the buttons stand on; its tokens
            // stand in their slots.
            layout.AddWidgets(panel, *root, {"img_board", "dragweakguide"}, {"DropBoxBtn"});
            layout.AddWidgets(std::string(panel) + "/img_board", *root->Find("img_board"),
                              {"pnl_item"});
        } else {
            layout.AddWidgets(panel, *root, {"toast_parent"});
        }
        for (const std::string& s : ScreenLayout::SmallTargets(panel, *root, 88.0f)) {
            small.push_back(s);
        }
    }
    for (const std::string& name : c.shown) {
        EXPECT_NE(layout.Find(name), nullptr) << name << " is not shown\n" << layout.Describe();
    }
    // Toasts come and go in their own place: it stays clear of everything else.
    layout.Add("UISpeedUpLayer/toast_parent", Child("UISpeedUpLayer", "toast_parent"));

    EXPECT_EQ(layout.Overlaps(), std::vector<std::string>{}) << layout.Describe();
    EXPECT_EQ(layout.OffScreen(), std::vector<std::string>{});
    EXPECT_EQ(small, std::vector<std::string>{});

    // The signs standing on the island are not drawn over each other: the quick-build sign (its
    // post from the ground to the top of its board, as the camera sees it) and the workbench's
    // board.
    ScreenLayout signs(screen);
    engine::GameObject* sign = app->GetScene().Find("QuickBuildSign");
    engine::GameObject* bench = app->GetScene().Find("Workbench");
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(camera, nullptr);
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (float x : {-0.6f, 0.6f}) {
        for (float y : {0.0f, 3.0f}) {
            for (float z : {-0.06f, 0.06f}) {
                const glm::vec3 p =
                    camera->WorldToScreenPoint(sign->GetTransform().TransformPoint({x, y, z}));
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
        }
    }
    signs.Add("QuickBuildSign", engine::ui::Rect::MinMax(lo, hi));
    signs.Add("Workbench/Board", bench->GetTransform().Find("Board"));
    EXPECT_EQ(signs.Overlaps(), std::vector<std::string>{}) << signs.Describe();

    // The island view: between the top bar (its bar and its house strip) and the board.
    const engine::ui::Rect bar = RectOf(Child("UITopLayer", "img_bar"));
    const engine::ui::Rect strip = RectOf(Child("UITopLayer", "layer_state/layer_houseBG"));
    const engine::ui::Rect board = RectOf(Child("UIMergeLayer", "img_board"));
    const float top = std::min(bar.y, strip.y);
    const float bottom = board.y + board.height;
    ASSERT_GT(top, bottom);
    const engine::ui::Rect view{0, bottom, 750, top - bottom};
    ScreenLayout cover(screen);
    for (const auto& e : layout.Elements()) {
        if (e.name.rfind("UIMergeLayer/img_board/", 0) != 0 &&
            e.name != "UISpeedUpLayer/toast_parent") {
            cover.Add(e.name, e.rect);
        }
    }
    const double share = cover.UncoveredShare(view);
    EXPECT_GE(share, 0.75) << "island view " << ScreenLayout::Describe(view) << "\n"
                           << cover.Describe();
    RecordProperty("island_share", std::to_string(share));
}

// The HUD as the event scene shows it: the event's bar and buttons (the screen `UIEvent`) with the
// island's side buttons hidden, as the menu hides them there, stand beside the other HUD buttons
// (the store, the offers), none over another. (docs/screens/event-scene.png is the scene itself,
// made by scripts/screens with --event.)
class HudEventSceneTest : public BootFixture {};

TEST_F(HudEventSceneTest, TheEventBarAndButtonsLeaveTheOffersAndTheStoreInView) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/level-11.json");
    const auto picture = ShotWithHook("hud_event.png", 8.0, [](int iFrame) {
        for (const char* popup : kPopups) {
            if (UIMgr::GetPanel(popup) != nullptr) {
                UIMgr::ClosePanel(popup);
            }
        }
        if (iFrame == 30) {
            UIMgr::OpenPanel("UIEvent", PanelLevel::Common);
            if (engine::Transform* side = Child("UIMenu", "layer_btn")) {
                side->GetGameObject().SetActive(false);
            }
        }
        // The up and down buttons fade in once the player leaves a floor: shown here.
        if (iFrame >= 31) {
            for (const char* path : {"btn_up", "btn_down"}) {
                if (engine::Transform* t = Child("UIEvent", path)) {
                    auto* image = t->GetGameObject().GetComponent<engine::ui::Image>();
                    glm::vec4 c = image->Colour();
                    c.a = 1.0f;
                    image->SetColour(c);
                }
            }
        }
    });
    ASSERT_TRUE(picture.has_value());
    KeepShot("hud_event.png");
    ASSERT_NE(UIMgr::GetPanel("UIEvent"), nullptr);
    ScreenLayout layout({0, 0, 750, 1334});
    for (const char* panel : kHudPanels) {
        engine::Transform* root = PanelRoot(panel);
        ASSERT_NE(root, nullptr) << panel << " is not open";
        if (std::string(panel) == "UIMergeLayer") {
            layout.AddWidgets(panel, *root, {"img_board", "dragweakguide"}, {"DropBoxBtn"});
        } else {
            layout.AddWidgets(panel, *root, {"toast_parent"});
        }
    }
    layout.AddWidgets("UIEvent", *PanelRoot("UIEvent"));
    for (const char* name : {"UIEvent/img_timeBar", "UIEvent/layer_eventBtns/btn_collect",
                             "UIEvent/layer_eventBtns/btn_rank", "UIEvent/layer_eventBtns/btn_task",
                             "UIEvent/layer_eventBtns/btn_quest", "UIInvestBtnLayer/btn_open",
                             "UINoAdBtnLayer/layer_btns/btn_noad"}) {
        EXPECT_NE(layout.Find(name), nullptr) << name << " is not shown\n" << layout.Describe();
    }
    EXPECT_EQ(layout.Overlaps(), std::vector<std::string>{}) << layout.Describe();
    EXPECT_EQ(layout.OffScreen(), std::vector<std::string>{});
}

const std::vector<std::string> kLevel1 = {"UIMenu/layer_btn/btn_rank",
                                          "UIShopBtnLayer/btn_shop",
                                          "UIShopBtnLayer/btn_invest",
                                          "UIMenu/btn_world",
                                          "UIMenu/btn_portal",
                                          "UIMenu/btn_management",
                                          "UIMenu/btn_ornaments",
                                          "UIMenu/btn_museum",
                                          "UIMenu/btn_exploreEntry",
                                          "UIInvestBtnLayer/btn_open",
                                          "UISpeedUpLayer/btn_speedUp",
                                          "UITopLayer/img_bar",
                                          "UITopLayer/layer_state/layer_houseBG",
                                          "UISuperBuilderBtnLayer/layer_rest",
                                          "UIBuyBtnLayer/ani/btn_buy",
                                          "UIMergeLayer/DropBoxBtn"};

std::vector<std::string> With(std::vector<std::string> iBase,
                              const std::vector<std::string>& iMore) {
    iBase.insert(iBase.end(), iMore.begin(), iMore.end());
    return iBase;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HudScreenTest,
    ::testing::Values(
        HudCase{"past-gamestart.json",
                "hud_level_1.png",
                With(kLevel1, {"UITaskBtnLayer/layer_info"}),
                {}},
        HudCase{"level-9.json",
                "hud_level_9.png",
                With(kLevel1, {"UITaskBtnLayer/layer_info", "UINoAdBtnLayer/layer_btns/btn_noad"}),
                {}},
        HudCase{
            "level-20.json",
            "hud_level_20.png",
            With(kLevel1, {"UITaskBtnLayer/layer_info", "UINoAdBtnLayer/layer_btns/btn_noad",
                           "UINoAdBtnLayer/layer_btns/btn_novicepck",
                           "UISuperBuilderBtnLayer/btn_superBuilder", "UIMergeLayer/btn_awake",
                           "UIBuyBtnLayer/ani/btn_acquireGuest", "UIFriendMoleBtnLayer/btn_open",
                           "UISpeedUpLayer/img_time", "UISpeedUpLayer/img_manager_time"}),
            {"UISuperBuilderBtnLayer/btn_superBuilder", "UIMergeLayer/btn_awake",
             "UIBuyBtnLayer/ani/btn_acquireGuest", "UINoAdBtnLayer/layer_btns/btn_eventpck",
             "UINoAdBtnLayer/layer_btns/btn_collectionpck", "UIFriendMoleBtnLayer/btn_open"},
            true}),
    [](const auto& iInfo) {
        std::string name = iInfo.param.shot;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace hx::testing
