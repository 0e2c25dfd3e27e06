// The museum in the booted game: the HUD button's lock and tip, the lists sorted ready-first with
// the Art badges spent on opening, a Technology row handing its whole list to the collection
// panel, the row redrawn in place after an activation there, and the two ways of closing.
// Buttons are pressed by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/PanelLevel.h"
#include "core/UIMgr.h"
#include "core/UIRecycleView.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/view/Frontend.h"
#include "merge/CollectionData.h"
#include "merge/MuseumBtn.h"
#include "merge/MuseumController.h"
#include "merge/UICollectionItem.h"
#include "merge/UICollectionLayerData.h"
#include "merge/UIMuseumLayer.h"
#include "platform/AdManager.h"
#include "platform/QelSdk.h"
#include "tests/platform/PlatformBootFixture.h"
#include "ui/UITip.h"

namespace hx::testing {
namespace {

using Tag = RecycleViewItemTag;

// Drives the museum through the save data and the HUD button, then reads the results back from the
// live panel. A typical test boots, writes collections with Unlock, opens the panel with
// OpenFromHud, and compares Ids for the data order with Row and Text for what the created rows
// show. Collections must be unlocked before the panel opens, because the lists are checked as they
// stand after opening. The hook OpenCollectionLayer is static and outlives a test, so the fixture
// keeps its value from construction and puts it back in TearDown.
class UIMuseumLayerTest : public PlatformBootFixture {
  protected:
    void TearDown() override {
        // A test may have installed a lambda that refers to its own locals. Those are gone by now,
        // so the hook is restored before the base fixture tears the game down.
        UIMuseumLayer::OpenCollectionLayer = saved_;
        PlatformBootFixture::TearDown();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    CollectionItem& Item(int iId) { return Data().playerInfo.Collections.at(iId); }
    // Unlocked with the pieces given and the new flag set.
    void Unlock(int iId, int iNum) {
        // Writes straight into the save data and raises no event. Level is left alone, so the
        // piece count alone decides readiness here: at level 0 a collection needs 2 pieces.
        CollectionItem& item = Item(iId);
        item.Locked = false;
        item.IsNew = true;
        item.Num = iNum;
    }
    // Needs Boot() first, since UIMenu is dereferenced directly. Only a missing btn_museum node or
    // component comes back as null.
    MuseumBtn* HudButton() {
        engine::GameObject* menu = UIMgr::GetPanel("UIMenu")->GetGameObject();
        engine::Transform* t = menu->GetTransform().Find("btn_museum");
        return t != nullptr ? t->GetGameObject().GetComponent<MuseumBtn>() : nullptr;
    }
    // Takes the player's route: set the unlock flag, announce it, press the button, then wait up
    // to 60 frames for the panel. Returns null if the press is refused or the panel does not
    // appear, so callers assert on the result.
    UIMuseumLayer* OpenFromHud() {
        Data().otherInfo.UnlockMuseumClick = 1;
        EventListenerManager::Instance().Trigger(ListenerType::OnMuseumUnlocked);
        MuseumBtn* button = HudButton();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_NE(button, nullptr);
        if (button == nullptr || !button->btn.Get()->Press()) {
            return nullptr;
        }
        for (int i = 0; i < 60 && UIMgr::GetPanel<UIMuseumLayer>() == nullptr; ++i) {
            Frame();
        }
        Frames(15);  // the list creates one row per frame
        return UIMgr::GetPanel<UIMuseumLayer>();
    }
    // Reads the order from the panel's data, not from its rows, so it does not depend on which
    // rows have been created.
    static std::vector<int> Ids(const UIMuseumLayer& iPanel, Tag iTag) {
        std::vector<int> ids;
        for (const auto& d : iPanel.Datas(iTag)) {
            ids.push_back(d->Id());
        }
        return ids;
    }
    // Matches on DisplayIndex because a position in Items is not taken to be the position on
    // screen. Null means no row currently shows that index.
    static UICollectionItem* Row(UIMuseumLayer& iPanel, Tag iTag, int iDisplayIndex) {
        UIRecycleView* view = iPanel.View(iTag);
        for (const auto& handle : view->Items) {
            auto* row = dynamic_cast<UICollectionItem*>(handle.Get());
            if (row != nullptr && row->DisplayIndex == iDisplayIndex) {
                return row;
            }
        }
        return nullptr;
    }
    static std::string Text(UICollectionItem& iRow, const char* iName) {
        engine::Transform* t = iRow.GetGameObject()->GetTransform().Find(iName);
        if (t == nullptr) {
            // A visible marker makes a missing node fail the text comparison instead of crashing
            // on a null pointer.
            return "<none>";
        }
        return t->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    }
    // Initialised when the fixture is constructed, before the test body can replace the hook.
    std::function<void(std::shared_ptr<UICollectionLayerData>)> saved_ =
        UIMuseumLayer::OpenCollectionLayer;
};

TEST_F(UIMuseumLayerTest, LockedTheButtonOnlyShowsTheUnlockTip) {
    Boot();
    Data().otherInfo.UnlockMuseumClick = 0;
    MuseumBtn* button = HudButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(button->btn.Get()->Press());
    Frames(10);
    auto* tip = UIMgr::GetPanel<UITip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ShownText(), "The museum unlocks at level 9");
    EXPECT_EQ(UIMgr::GetPanel<UIMuseumLayer>(), nullptr);
    // The unlock drops the lock mark without a new button.
    EXPECT_TRUE(button->img_lock_mark.Get()->ActiveSelf());
    // The flag is set before the event, so listeners that read it see the unlocked state.
    Data().otherInfo.UnlockMuseumClick = 1;
    EventListenerManager::Instance().Trigger(ListenerType::OnMuseumUnlocked);
    EXPECT_FALSE(button->img_lock_mark.Get()->ActiveSelf());
    EXPECT_TRUE(button->Unlocked());
}

TEST_F(UIMuseumLayerTest, ReadyCollectionsComeFirstAndOpeningSpendsTheArtBadgesOnly) {
    Boot();
    Unlock(1009, 0);  // Art, Legendary
    Unlock(1010, 2);  // Art, Rare, ready for activation
    Unlock(1011, 1);  // Art, Epic
    Unlock(1012, 1);  // Art, Legendary
    Unlock(1005, 0);  // Technology
    int clicked = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnClickMuseum, this,
                                                      [&clicked] { ++clicked; });
    UIMuseumLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(clicked, 1);
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    EventListenerManager::Instance().RemoveEventListener(this);
    // 1010 leads with 2 of 2 pieces. The Legendary pair follows, 1012 with one piece ahead of 1009
    // with none, and the Epic 1011 comes last although it has as many pieces as 1012.
    EXPECT_EQ(Ids(*panel, Tag::MuseumItemArt), (std::vector<int>{1010, 1012, 1009, 1011}));
    for (int id : {1009, 1010, 1011, 1012}) {
        EXPECT_FALSE(Item(id).IsNew) << id;
    }
    // Technology has not been shown yet, so its new flag and its tab's mark must survive the
    // opening.
    EXPECT_TRUE(Item(1005).IsNew);
    EXPECT_FALSE(panel->TabRedMark(Tag::MuseumItemArt)->ActiveSelf());
    EXPECT_TRUE(panel->TabRedMark(Tag::MuseumItemTechnology)->ActiveSelf());
    EXPECT_FALSE(panel->TabRedMark(Tag::MuseumItemCulture)->ActiveSelf());
    EXPECT_TRUE(panel->View(Tag::MuseumItemArt)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->View(Tag::MuseumItemTechnology)->GetGameObject()->ActiveSelf());

    UICollectionItem* ready = Row(*panel, Tag::MuseumItemArt, 0);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->Collection()->Id(), 1010);
    EXPECT_EQ(Text(*ready, "ProgressBg/Progress_Txt"), "2/2");
    EXPECT_EQ(Text(*ready, "Level_OutLine/Level_Txt"), "Lv.0");
    EXPECT_TRUE(ready->UpgradeMarkShown());
    // Index 3 is 1011, the last in the order above: 1 of 2 pieces gives a fill of 0.5 and no
    // upgrade mark.
    UICollectionItem* collecting = Row(*panel, Tag::MuseumItemArt, 3);
    ASSERT_NE(collecting, nullptr);
    EXPECT_EQ(Text(*collecting, "ProgressBg/Progress_Txt"), "1/2");
    EXPECT_FLOAT_EQ(collecting->ProgressFill(), 0.5f);
    EXPECT_FALSE(collecting->UpgradeMarkShown());

    // Selecting the Technology tab spends its badge and shows its list alone.
    panel->Tab(Tag::MuseumItemTechnology)->SetIsOn(true);
    Frames(5);
    EXPECT_FALSE(Item(1005).IsNew);
    EXPECT_FALSE(panel->TabRedMark(Tag::MuseumItemTechnology)->ActiveSelf());
    EXPECT_TRUE(panel->View(Tag::MuseumItemTechnology)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->View(Tag::MuseumItemArt)->GetGameObject()->ActiveSelf());
}

TEST_F(UIMuseumLayerTest, TheThirdTechnologyRowOpensIndexTwoAndAnActivationShowsInPlace) {
    Boot();
    for (int id : {1005, 1006, 1007, 1008, 1014}) {
        Unlock(id, 1);
    }
    std::shared_ptr<UICollectionLayerData> opened;
    // Captures the data the row hands over in place of opening the real collection panel, so the
    // test can play that panel's part below.
    UIMuseumLayer::OpenCollectionLayer = [&opened](std::shared_ptr<UICollectionLayerData> d) {
        opened = std::move(d);
    };
    UIMuseumLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    panel->Tab(Tag::MuseumItemTechnology)->SetIsOn(true);
    Frames(10);
    const std::vector<int> order = Ids(*panel, Tag::MuseumItemTechnology);
    // The sorted order differs from the id order, which gives the index check its meaning: index 2
    // is 1008 here, but would be 1007 if the ids were merely ascending.
    EXPECT_EQ(order, (std::vector<int>{1006, 1014, 1008, 1005, 1007}));
    UICollectionItem* third = Row(*panel, Tag::MuseumItemTechnology, 2);
    ASSERT_NE(third, nullptr);
    engine::ui::Button* button = third->GetGameObject()->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button->Press());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->CurIndex, 2);
    EXPECT_EQ(opened->Tag, Tag::MuseumItemTechnology);
    // The whole list travels with the index, so CurIndex is valid only against this same sorted
    // order.
    ASSERT_EQ(opened->Collections.size(), 5u);
    EXPECT_EQ(opened->Collections[2]->Id(), 1008);
    EXPECT_EQ(Logged("collection_click"), 1);

    // The collection panel activates it and closes: the row shows the level, the order stays.
    Item(1008).Num = 2;
    // Activation spends the pieces: 2 of 2 at level 0 becomes level 1 with 0 pieces, and the next
    // level asks for 4, hence "0/4" below.
    ASSERT_TRUE(MuseumController::LevelStep(*opened->Collections[2]));
    // Called by hand because the replaced hook opened no panel that could report its closing. The
    // row pointer taken earlier is reused afterwards, which shows that the same row was refreshed.
    opened->OnClosed(opened->Tag);
    EXPECT_EQ(Text(*third, "Level_OutLine/Level_Txt"), "Lv.1");
    EXPECT_EQ(Text(*third, "ProgressBg/Progress_Txt"), "0/4");
    EXPECT_EQ(Ids(*panel, Tag::MuseumItemTechnology), order);
}

TEST_F(UIMuseumLayerTest, ClosingAsksForTheInterstitialOnlyWithoutTheAnimator) {
    Boot();
    // Every close of a worker list may show an interstitial.
    engine::json::Document config;
    ASSERT_TRUE(engine::json::JsonText::Parse(R"({"cumulTime": 0, "closeWorkerList": 1})", config));
    AdManager::Instance().interstitialConfig = config;
    struct Case {
        bool animator;
        int requests;
    };
    // Each case opens a fresh panel, so removing the animator in the second does not affect the
    // first.
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        UIMuseumLayer* panel = OpenFromHud();
        ASSERT_NE(panel, nullptr);
        if (!c.animator) {
            engine::Destroy(panel->GetGameObject()->GetComponent<engine::Animator>());
            // Lets a frame pass after the destroy, so that the close runs on a panel without its
            // animator.
            Frame();
        }
        // The counter carries over between the cases, so each one measures the difference from its
        // own starting value.
        const int before = AdManager::Instance().closeWorkerListCount;
        ASSERT_TRUE(panel->ButtonNamed("btn_close")->Press());
        Frames(15);
        EXPECT_EQ(UIMgr::GetPanel<UIMuseumLayer>(), nullptr) << c.animator;
        EXPECT_EQ(AdManager::Instance().closeWorkerListCount - before, c.requests) << c.animator;
    }
}

TEST_F(UIMuseumLayerTest, EmptyCategoriesShowTheGetMoreNode) {
    Boot();
    UIMuseumLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    // Nothing is unlocked in this test, so the three lists must be empty on the booted save data.
    for (Tag tag : {Tag::MuseumItemArt, Tag::MuseumItemTechnology, Tag::MuseumItemCulture}) {
        EXPECT_TRUE(panel->Datas(tag).empty());
    }
    engine::Transform* node =
        panel->View(Tag::MuseumItemArt)->GetGameObject()->GetTransform().Find("NoData");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetGameObject().ActiveInHierarchy());
    engine::Transform* more = node->Find("btn_get_more");
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    // Leaves time for both halves of the switch: the museum closing and the explore panel opening.
    Frames(30);
    EXPECT_EQ(UIMgr::GetPanel<UIMuseumLayer>(), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIExploreLayer"), nullptr);
}

// The booted game's frame with the museum open on four Art collections: the rows draw their
// quality backgrounds (two Legendary, one Epic, one Rare) in the list.
TEST_F(UIMuseumLayerTest, TheOpenMuseumDrawsItsRows) {
    // The callback unlocks first and opens the panel last, so the rows are built from the finished
    // data. It opens by name, without the HUD button or its unlock flag.
    std::optional<engine::Image> picture = ShotWithPanel("museum.png", 4, [this] {
        Unlock(1009, 1);
        Unlock(1010, 2);
        Unlock(1011, 1);
        Unlock(1012, 1);
        UIMgr::OpenPanel(UIMuseumLayer::NAME, PanelLevel::Common);
    });
    ASSERT_TRUE(picture.has_value());
    ASSERT_NE(UIMgr::GetPanel<UIMuseumLayer>(), nullptr);
    const int legendary = CountNear(*picture, 0, 0, 750, 1334, glm::ivec3(245, 176, 65), 6);
    const int epic = CountNear(*picture, 0, 0, 750, 1334, glm::ivec3(165, 105, 189), 6);
    const int rare = CountNear(*picture, 0, 0, 750, 1334, glm::ivec3(93, 173, 226), 6);
    // The threshold is 20000 matching pixels per row, so the two Legendary rows together must
    // exceed 40000.
    EXPECT_GT(legendary, 2 * 20000);
    EXPECT_GT(epic, 20000);
    EXPECT_GT(rare, 20000);
}

}  // namespace
}  // namespace hx::testing
