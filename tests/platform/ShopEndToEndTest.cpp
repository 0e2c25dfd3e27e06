// The shop end to end in the headless game with a scripted store: a level-9 player opens the
// HUD's shop, buys the special chest for 120 gems (nine rewards, the reveal with its guest turned
// by a drag, the summary), then buys the collection offer from the HUD's offer column and
// closes its panel before the store answers: the offer's gems and pieces arrive once, also
// after a restart; the museum then activates a collection of pieces found and the island's
// workers earn more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "PlatformBootFixture.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/UIRecycleView.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "merge/CollectionData.h"
#include "merge/MuseumBtn.h"
#include "merge/UICollectionItem.h"
#include "merge/UICollectionLayer.h"
#include "merge/UIMuseumLayer.h"
#include "platform/UIChestResult.h"
#include "platform/UIInvestBtnLayer.h"
#include "platform/UIInvestLayer.h"
#include "platform/UINoAdBtnLayer.h"
#include "platform/UIOfferPurchaseLayer.h"
#include "platform/UIOpenChestLayer.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx::testing {
namespace {

class ShopEndToEndTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        UseSeededRandom(37);
    }
    // Presses the button found by name anywhere under the panel.
    static void Press(engine::Component& iPanel, const std::string& iName) {
        engine::Transform* t = FindDeep(iPanel.GetGameObject()->GetTransform(), iName);
        ASSERT_NE(t, nullptr) << iName;
        auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << iName;
        button->OnClick().Invoke();
    }
    template <class T>
    T* WaitFor(double iSeconds = 3.0) {
        StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, iSeconds);
        return UIMgr::GetPanel<T>();
    }
    OtherDataInfo& Other() { return GameDataManager::Instance().GetGameData().otherInfo; }
    int Bought(const std::string& iProduct) {
        const auto& record = Player().PurchaseRecord;
        return static_cast<int>(std::count(record.begin(), record.end(), iProduct));
    }
};

TEST_F(ShopEndToEndTest, ALevelNinePlayerBuysTheSpecialChestAndTheCollectionOffer) {
    Script(R"({"answers": {"pay": {"result": "success", "delay": 2}}})");
    BootFromSave("level-9.json");
    StopTutorial();
    ASSERT_EQ(Player().UserLevel(), 9);
    ASSERT_EQ(Player().Gem(), 200);

    // The HUD's shop and its special chest.
    UIInvestBtnLayer* shopButton = WaitFor<UIInvestBtnLayer>(5.0);
    ASSERT_NE(shopButton, nullptr);
    Press(*shopButton, "btn_open");
    UIInvestLayer* shop = WaitFor<UIInvestLayer>();
    ASSERT_NE(shop, nullptr);
    Press(*shop, "btn_special");
    EXPECT_EQ(Player().Gem(), 80);
    UIOpenChestLayer* reveal = WaitFor<UIOpenChestLayer>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_EQ(reveal->Rewards().size(), 9u);
    ASSERT_TRUE(StepUntil([reveal] { return reveal->CanClick(); }, 5.0));
    // The first special chest starts with a guest; a drag turns its figure.
    EXPECT_EQ(reveal->Rewards()[0].type, RewardType::SpecialGuest);
    StepUntil([reveal] { return reveal->GuestFigure() != nullptr; }, 2.0);
    if (engine::GameObject* figure = reveal->GuestFigure()) {
        const float before = figure->GetTransform().LocalEulerAngles().y;
        reveal->DragTo({100.0f, 0.0f}, 0.0f);
        reveal->DragTo({60.0f, 0.0f}, 1.0f / 30.0f);
        EXPECT_NE(figure->GetTransform().LocalEulerAngles().y, before);
    } else {
        ADD_FAILURE() << "the revealed guest has no figure";
    }
    for (int shown = 1; shown < 9; ++shown) {
        Press(*reveal, "btn_click");
        ASSERT_TRUE(StepUntil([reveal] { return reveal->CanClick(); }, 3.0));
    }
    Press(*reveal, "btn_click");
    UIChestResult* summary = WaitFor<UIChestResult>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->CardCount(), 9);
    Press(*summary, "btn_claim");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIChestResult>() == nullptr; }, 3.0));
    UIMgr::ClosePanel(UIInvestLayer::NAME);
    Step(10);

    // The gift roll makes a collection offer; the player closes it and comes back through the
    // HUD's offer column.
    EventListenerManager::Instance().Trigger(ListenerType::OnShowDailyGiftLayer);
    UIOfferPurchaseLayer* offerPanel = WaitFor<UIOfferPurchaseLayer>();
    ASSERT_NE(offerPanel, nullptr);
    ASSERT_TRUE(Other().ColletionPkg);
    const CollectionPkg offer = *Other().ColletionPkg;
    Press(*offerPanel, "btn_close");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOfferPurchaseLayer>() == nullptr; }, 3.0));
    UINoAdBtnLayer* column = WaitFor<UINoAdBtnLayer>();
    ASSERT_NE(column, nullptr);
    Press(*column, "btn_collectionpck");
    offerPanel = WaitFor<UIOfferPurchaseLayer>();
    ASSERT_NE(offerPanel, nullptr);

    const int gems = Player().Gem();
    std::map<int, int> pieces;
    for (const RewardDropInfo& piece : offer.rewardInfos) {
        pieces[piece.entity_id] = Player().Collections[piece.entity_id].Num;
    }
    Press(*offerPanel, "btn_purchase");
    Step(3);
    UIMgr::ClosePanel(UIOfferPurchaseLayer::NAME);  // before the store answers
    ASSERT_TRUE(StepUntil([this, &offer] { return Bought(offer.product_id) == 1; }, 10.0));
    Step(30);
    EXPECT_EQ(Player().Gem(), gems + offer.gem);
    for (const RewardDropInfo& piece : offer.rewardInfos) {
        EXPECT_EQ(Player().Collections[piece.entity_id].Num,
                  pieces[piece.entity_id] + std::stoi(piece.num))
            << piece.entity_id;
    }
    EXPECT_FALSE(Other().ColletionPkg);
    EXPECT_NE(UIMgr::GetPanel<UIExploreRewardLayer>(), nullptr);
    const int gemsAfter = Player().Gem();
    const auto collectionsAfter = Player().Collections;

    // Nothing is delivered a second time after a restart.
    EndRun();
    Boot();
    Step(60);
    EXPECT_EQ(Player().Gem(), gemsAfter);
    EXPECT_EQ(Bought(offer.product_id), 1);
    for (const RewardDropInfo& piece : offer.rewardInfos) {
        EXPECT_EQ(Player().Collections[piece.entity_id].Num,
                  collectionsAfter.at(piece.entity_id).Num);
    }

    // The museum (open from level 9) activates the workers' gold collection with two pieces
    // exploration found.
    StopTutorial();
    GameDataManager::Instance().GetGameData().otherInfo.UnlockMuseumClick = 1;
    EventListenerManager::Instance().Trigger(ListenerType::OnMuseumUnlocked);
    const int collection = 1001;
    UIHelp::AchiveACollection(collection, "2");
    const int worker = Player().MaxItemId();
    const double goldBefore = EarningController::Instance().CalculateGoldPerSecPerWorkById(worker);
    engine::Transform* museumButton =
        FindDeep(UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform(), "btn_museum");
    ASSERT_NE(museumButton, nullptr);
    ASSERT_TRUE(museumButton->GetGameObject().GetComponent<MuseumBtn>()->btn.Get()->Press());
    UIMuseumLayer* museum = WaitFor<UIMuseumLayer>();
    ASSERT_NE(museum, nullptr);
    Step(15);
    UICollectionItem* row = nullptr;
    for (RecycleViewItemTag tab :
         {RecycleViewItemTag::MuseumItemArt, RecycleViewItemTag::MuseumItemTechnology,
          RecycleViewItemTag::MuseumItemCulture}) {
        museum->Tab(tab)->SetIsOn(true);
        Step(15);
        for (const auto& handle : museum->View(tab)->Items) {
            auto* item = dynamic_cast<UICollectionItem*>(handle.Get());
            if (item != nullptr && item->Collection() != nullptr &&
                item->Collection()->Id() == collection) {
                row = item;
            }
        }
        if (row != nullptr) {
            break;
        }
    }
    ASSERT_NE(row, nullptr) << collection;
    ASSERT_TRUE(row->GetGameObject()->GetComponent<engine::ui::Button>()->Press());
    UICollectionLayer* panel = WaitFor<UICollectionLayer>();
    ASSERT_NE(panel, nullptr);
    Step(2);
    ASSERT_EQ(panel->CurData()->Id(), collection);
    const int piecesHeld = Player().Collections.at(collection).Num;
    ASSERT_TRUE(panel->ButtonNamed("btn_activate")->Press());
    EXPECT_EQ(Player().Collections.at(collection).Level, 1);
    EXPECT_LT(Player().Collections.at(collection).Num, piecesHeld);
    EXPECT_GT(EarningController::Instance().CalculateGoldPerSecPerWorkById(worker), goldBefore);
}

}  // namespace
}  // namespace hx::testing
