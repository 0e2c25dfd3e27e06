// The panels a player opens from the HUD every minute, in the running game (the --screenshot
// run, the panel opened as --panel opens it): by the layout's own rectangles the panel lies on the
// screen, nothing on it overlaps, its close button is a whole touch target, and what it exists to
// show is there (the builder's stats, the packs' prices, the guest's portrait, the map's houses).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/UIMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "progression/UIGuideLayer.h"
#include "tests/core/BootFixture.h"
#include "tests/core/ScreenLayout.h"
#include "ui/DebugPanelSamples.h"
#include "ui/UIDialogLayer.h"
#include "workers/SpecialItem.h"
#include "world/WorldItem.h"

namespace hx::testing {
namespace {

constexpr const char* kPopups[] = {"UIOffLineLayer", "UIOfferPurchaseLayer", "UILevelUpLayer",
                                   "UIUnlockLayer",  "UIUnlockWorkManLayer", "UICongratsLayer"};

struct PanelCase {
    const char* name;  // the test's and the picture's name
    const char* save;
    const char* panel;
    // The panel's background cards: their parts are checked against each other.
    std::vector<std::string> surfaces;
    // Parts left out: scrolled content (checked through its viewport), effects that come and go.
    std::vector<std::string> skip;
    // Parts that must be shown.
    std::vector<std::string> shown;
    // The panel's close or back button.
    const char* close;
    // What the panel exists to show, checked on the open panel.
    std::function<void(engine::Transform&)> check;
    // Done on the open panel half a second after it opened (a tab pressed), when given.
    std::function<void(engine::Transform&)> prepare = nullptr;
};

// The case by its picture's name in test lists (not its bytes).
void PrintTo(const PanelCase& iCase, std::ostream* iOut) {
    *iOut << iCase.name;
}

std::string TextAt(engine::Transform& iRoot, const std::string& iPath) {
    engine::Transform* t = iRoot.Find(iPath);
    auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string("<missing " + iPath + ">");
}

// Every object under the root (itself included) that carries the component.
template <class T>
std::vector<engine::Transform*> WithComponent(engine::Transform& iRoot) {
    std::vector<engine::Transform*> found;
    if (iRoot.GetGameObject().GetComponent<T>() != nullptr) {
        found.push_back(&iRoot);
    }
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        for (engine::Transform* t : WithComponent<T>(*iRoot.GetChild(i))) {
            found.push_back(t);
        }
    }
    return found;
}

// Whether the object is iAncestor or lies under it.
bool IsUnder(const engine::Transform& iObject, const engine::Transform& iAncestor) {
    for (const engine::Transform* t = &iObject; t != nullptr; t = t->Parent()) {
        if (t == &iAncestor) {
            return true;
        }
    }
    return false;
}

class PanelScreenTest : public BootFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelScreenTest, ThePanelLiesOnTheScreenWithNothingOverlapping) {
    const PanelCase& c = GetParam();
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + c.save);
    const std::string shot = std::string(c.name) + ".png";
    const auto picture = ShotWithHook(shot, 8.0, [&c](int iFrame) {
        for (const char* popup : kPopups) {
            if (std::string(popup) != c.panel && UIMgr::GetPanel(popup) != nullptr) {
                UIMgr::ClosePanel(popup);
            }
        }
        if (iFrame == 45 && c.prepare) {
            if (Panel* open = UIMgr::GetPanel(c.panel)) {
                c.prepare(open->GetGameObject()->GetTransform());
            }
        }
        if (iFrame == 30) {
            const std::string panel = c.panel;
            if (UIDataPtr sample = DebugPanelSamples::For(panel)) {
                UIMgr::OpenPanel(panel, sample, DebugPanelSamples::LevelFor(panel));
            } else {
                UIMgr::OpenPanel(panel, DebugPanelSamples::LevelFor(panel));
            }
        }
    });
    ASSERT_TRUE(picture.has_value());
    KeepShot(shot);
    Panel* panel = UIMgr::GetPanel(c.panel);
    ASSERT_NE(panel, nullptr) << c.panel << " did not open";
    engine::Transform& root = panel->GetGameObject()->GetTransform();

    ScreenLayout layout({0, 0, 750, 1334});
    std::vector<std::string> skip = c.skip;
    skip.insert(skip.end(), c.surfaces.begin(), c.surfaces.end());
    layout.AddWidgets(c.panel, root, skip);
    for (const std::string& surface : c.surfaces) {
        engine::Transform* card = root.Find(surface);
        ASSERT_NE(card, nullptr) << surface;
        std::vector<std::string> inner;
        for (const std::string& s : skip) {
            if (s.rfind(surface + "/", 0) == 0) {
                inner.push_back(s.substr(surface.size() + 1));
            }
        }
        layout.AddWidgets(std::string(c.panel) + "/" + surface, *card, inner);
        // The card itself lies on the screen.
        ScreenLayout whole({0, 0, 750, 1334});
        whole.Add(surface, card);
        EXPECT_EQ(whole.OffScreen(), std::vector<std::string>{});
    }
    for (const std::string& name : c.shown) {
        EXPECT_NE(layout.Find(std::string(c.panel) + "/" + name), nullptr)
            << name << " is not shown\n"
            << layout.Describe();
    }
    EXPECT_EQ(layout.Overlaps(), std::vector<std::string>{}) << layout.Describe();
    EXPECT_EQ(layout.OffScreen(), std::vector<std::string>{});
    engine::Transform* close = root.Find(c.close);
    ASSERT_NE(close, nullptr) << c.close;
    const engine::ui::Rect r =
        close->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_GE(r.width, 88.0f) << c.close;
    EXPECT_GE(r.height, 88.0f) << c.close;
    if (c.check) {
        c.check(root);
    }
}

// The tutorial's dialog over its own pointer: the box moves to the top while the hand points at
// the buy button beneath its place at the bottom, and the box is opaque.
class TutorialDialogScreenTest : public BootFixture {};

TEST_F(TutorialDialogScreenTest, TheDialogLeavesThePointedButtonAndItsHandInView) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/past-gamestart.json");
    const auto picture = ShotWithHook("tutorial_dialog.png", 8.0, [](int iFrame) {
        for (const char* popup : kPopups) {
            if (UIMgr::GetPanel(popup) != nullptr) {
                UIMgr::ClosePanel(popup);
            }
        }
        for (const char* panel : {UIGuideLayer::NAME, UIDialogLayer::NAME}) {
            if (iFrame == (std::string(panel) == UIGuideLayer::NAME ? 30 : 31)) {
                UIMgr::OpenPanel(panel, DebugPanelSamples::For(panel),
                                 DebugPanelSamples::LevelFor(panel));
            }
        }
    });
    ASSERT_TRUE(picture.has_value());
    KeepShot("tutorial_dialog.png");
    auto* guide = UIMgr::GetPanel<UIGuideLayer>();
    auto* dialog = UIMgr::GetPanel<UIDialogLayer>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(dialog, nullptr);
    const std::optional<engine::ui::Rect> pointer = guide->ClickScreenRect();
    ASSERT_TRUE(pointer.has_value()) << "no click shown";
    engine::Transform* box =
        dialog->GetGameObject()->GetTransform().Find("dialogRoot/normalDialog");
    ASSERT_NE(box, nullptr);
    ScreenLayout layout({0, 0, 750, 1334});
    layout.Add("pointer", *pointer);
    ASSERT_TRUE(layout.Add("dialog", box));
    EXPECT_TRUE(dialog->AtTop());
    EXPECT_EQ(layout.Overlaps(), std::vector<std::string>{}) << layout.Describe();
    EXPECT_EQ(layout.OffScreen(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(box->GetGameObject().GetComponent<engine::ui::Image>()->Colour().a, 1.0f)
        << "the box lets the screen show through";
}

// The special chest's nine rewards: in the summary every card with its share button stands clear
// of the others; in the reveal the guest's figure stands clear of the guest's name.
class ChestScreenTest : public BootFixture {
  protected:
    static engine::ui::Rect RectOf(engine::Transform& iObject) {
        return iObject.GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
    // Opens the panel with the sample chest at the frame the HUD is up and runs the shot.
    void Open(const char* iPanel, const std::string& iShot) {
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/level-9.json");
        const auto picture = ShotWithHook(iShot, 6.0, [iPanel](int iFrame) {
            for (const char* popup : kPopups) {
                if (UIMgr::GetPanel(popup) != nullptr) {
                    UIMgr::ClosePanel(popup);
                }
            }
            if (iFrame == 30) {
                UIMgr::OpenPanel(iPanel, DebugPanelSamples::For(iPanel),
                                 DebugPanelSamples::LevelFor(iPanel));
            }
        });
        ASSERT_TRUE(picture.has_value());
        KeepShot(iShot);
    }
};

TEST_F(ChestScreenTest, TheSummarysCardsAndTheirShareButtonsStandApart) {
    Open("UIChestResult", "chest_summary.png");
    Panel* panel = UIMgr::GetPanel("UIChestResult");
    ASSERT_NE(panel, nullptr);
    engine::Transform* content =
        panel->GetGameObject()->GetTransform().Find("img_bg/scroll/content");
    ASSERT_NE(content, nullptr);
    ScreenLayout layout({0, 0, 750, 1334});
    int shares = 0;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        engine::Transform& card = *content->GetChild(i);
        if (!ScreenLayout::Shown(&card)) {
            continue;
        }
        engine::ui::Rect extent = RectOf(card);
        if (engine::Transform* share = card.Find("share_layer_reward");
            ScreenLayout::Shown(share)) {
            const engine::ui::Rect r = RectOf(*share);
            extent = engine::ui::Rect::MinMax(glm::min(extent.Min(), r.Min()),
                                              glm::max(extent.Max(), r.Max()));
            ++shares;
            // Within the card the share button covers none of its texts (the income line).
            ScreenLayout own({0, 0, 750, 1334});
            own.Add("share", share);
            for (engine::Transform* text : WithComponent<engine::ui::Text>(card)) {
                if (!IsUnder(*text, *share)) {
                    own.Add(text->GetGameObject().Name(), text);
                }
            }
            EXPECT_EQ(own.Overlaps(), std::vector<std::string>{}) << "card " << i << "\n"
                                                                  << own.Describe();
        }
        layout.Add("card " + std::to_string(i), extent);
    }
    EXPECT_EQ(layout.Elements().size(), 9u) << layout.Describe();
    EXPECT_GE(shares, 1);
    EXPECT_EQ(layout.Overlaps(), std::vector<std::string>{}) << layout.Describe();
    EXPECT_EQ(layout.OffScreen(), std::vector<std::string>{});
}

TEST_F(ChestScreenTest, TheRevealsGuestFigureStandsAboveTheGuestsName) {
    Open("UIOpenChestLayer", "chest_reveal.png");
    Panel* panel = UIMgr::GetPanel("UIOpenChestLayer");
    ASSERT_NE(panel, nullptr);
    engine::Transform* card =
        panel->GetGameObject()->GetTransform().Find("loopAnim/specialGuestCard");
    ASSERT_NE(card, nullptr);
    ScreenLayout layout({0, 0, 750, 1334});
    for (const char* part : {"rawImage_guest", "txt_name", "workTypeBG", "img_quality"}) {
        engine::Transform* t = card->Find(part);
        ASSERT_NE(t, nullptr) << part;
        layout.Add(part, RectOf(*t));
    }
    EXPECT_EQ(layout.Overlaps(), std::vector<std::string>{}) << layout.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PanelScreenTest,
    ::testing::Values(
        PanelCase{
            "worker_shop",
            "level-20.json",
            "UIShopLayer",
            {"img_box", "img_box/img_titleBar", "img_box/playerItem"},
            {"img_mask", "img_box/NormalView", "img_box/SpecialView"},
            {"img_box/btn_close", "img_box/playerItem/img_builder", "img_box/playerItem/earning"},
            "img_box/btn_close",
            [](engine::Transform& iRoot) {
                // The builder's card shows its stats.
                for (const char* line :
                     {"earning", "loadCapability", "loadingSpeed", "walkingSpeed"}) {
                    EXPECT_FALSE(
                        TextAt(iRoot, std::string("img_box/playerItem/") + line + "/txt_info")
                            .empty())
                        << line;
                }
            }},
        PanelCase{"worker_shop_islanders",
                  "level-20.json",
                  "UIShopLayer",
                  {"img_box", "img_box/img_titleBar"},
                  {"img_mask", "img_box/NormalView", "img_box/SpecialView", "img_box/playerItem"},
                  {"img_box/btn_close"},
                  "img_box/btn_close",
                  [](engine::Transform& iRoot) {
                      // Every islander card shows the guest's portrait.
                      int cards = 0;
                      for (engine::Transform* card : WithComponent<SpecialItem>(iRoot)) {
                          if (!ScreenLayout::Shown(card)) {
                              continue;
                          }
                          ++cards;
                          EXPECT_TRUE(ScreenLayout::Shown(card->Find("img_icon")))
                              << card->GetGameObject().Name() << " has no portrait";
                      }
                      EXPECT_GE(cards, 2);
                  },
                  [](engine::Transform& iRoot) {
                      engine::Transform* tab = iRoot.Find("img_box/tabs/SpecialToggle");
                      ASSERT_NE(tab, nullptr);
                      tab->GetGameObject().GetComponent<engine::ui::Toggle>()->SetIsOn(true);
                  }},
        PanelCase{"item_shop",
                  "level-20.json",
                  "UIInvestLayer",
                  {"img_box", "img_box/img_titleBar"},
                  {"img_mask", "img_box/layer_chest", "img_box/layer_pieces", "img_box/layer_gems"},
                  {"img_box/btn_close"},
                  "img_box/btn_close",
                  [](engine::Transform& iRoot) {
                      EXPECT_EQ(
                          TextAt(iRoot, "img_box/layer_gems/btn_gem_1001/txt_price").find('$'), 0u);
                  }},
        PanelCase{"guest_info",
                  "level-20.json",
                  "UIGuestInfoLayer",
                  {"img_box", "img_box/img_titleBar"},
                  {"img_mask", "img_box/levelup_effect", "img_box/img_portrait_bg"},
                  {"img_box/btn_close", "img_box/img_icon", "img_box/btn_levelup"},
                  "img_box/btn_close",
                  [](engine::Transform& iRoot) {
                      EXPECT_FALSE(TextAt(iRoot, "img_box/txt_name").empty());
                      engine::Transform* icon = iRoot.Find("img_box/img_icon");
                      ASSERT_NE(icon, nullptr);
                      auto* raw = icon->GetGameObject().GetComponent<engine::ui::RawImage>();
                      ASSERT_NE(raw, nullptr);
                      EXPECT_TRUE(raw->GetRenderTexture() != nullptr ||
                                  raw->RuntimeTexture() != nullptr || !raw->TextureName().empty())
                          << "the guest's portrait is blank";
                  }},
        PanelCase{"new_worker",
                  "level-20.json",
                  "UIUnlockWorkManLayer",
                  {"img_bg"},
                  {"img_mask"},
                  {"UImerge_Ani/layer_effect/img_l", "UImerge_Ani/layer_effect/img_r",
                   "img_bg/txt_level", "img_bg/btn_close"},
                  "img_bg/btn_close",
                  [](engine::Transform& iRoot) {
                      // Two level-2 halves merged: the card names level 3.
                      EXPECT_EQ(TextAt(iRoot, "img_bg/txt_level"), "Lv.3");
                  }},
        PanelCase{"world_map",
                  "level-20.json",
                  "UIWorldLayer",
                  {},
                  {"layer_areaScroll"},
                  {"btn_close", "btn_houseHarvest"},
                  "btn_close",
                  [](engine::Transform& iRoot) {
                      // The houses of the island: the reached one marked built, the one being
                      // built with its bar; the others locked or waiting (none of them both).
                      int built = 0;
                      int building = 0;
                      int locked = 0;
                      for (engine::Transform* item : WithComponent<WorldItem>(iRoot)) {
                          engine::Transform& t = *item;
                          built += ScreenLayout::Shown(t.Find("layer_icon")) ? 1 : 0;
                          building +=
                              ScreenLayout::Shown(t.Find("layer_content/layer_build")) ? 1 : 0;
                          locked += ScreenLayout::Shown(t.Find("layer_content/layer_lock")) ? 1 : 0;
                      }
                      EXPECT_GE(built, 1);
                      EXPECT_EQ(building, 1);
                      EXPECT_LE(built + building + locked,
                                static_cast<int>(WithComponent<WorldItem>(iRoot).size()));
                  }}),
    [](const auto& iInfo) { return std::string(iInfo.param.name); });

}  // namespace
}  // namespace hx::testing
