// One item row of the mole-gift panel, built from its shipped template: what each kind of item
// shows (icon, title, amount or quality badge), and how a selected and a sold-out row look and
// answer a tap on their toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "economy/MoleGiftItem.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/world/WorldFixture.h"

namespace hx::test {
namespace {

// Builds one row from its JSON template and passes it through RefreshItem with a reward, a
// selection state and a callback, then reads the child objects by path to see what the player
// would see. Workers, guests and ornaments take their looks from the config rows set up here, so
// those must be loaded before a refresh. The same row is refreshed several times within a test,
// which shows that each refresh also undoes what the one before it left behind. Taps go through
// the row's toggle, which decides whether the callback hears of them.
class MoleGiftItemTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        // The template can only create the component once its name is registered. The registry is
        // shared by the whole process, so a later test finds the name already there.
        if (registry.Find(MoleGiftItem::NAME) == nullptr) {
            registry.Register<MoleGiftItem>(MoleGiftItem::NAME);
        }
        EntityData_ManCfg man;
        man.ID = 1003;
        man.Icon = "Sprites/WorkMan/man_03";
        man.NickName = "Nick_1003";
        EntityData_SpecialGuestInfoCfg guest;
        guest.ID = 5001;
        guest.Avatar = "Sprites/WorkMan/eventman_01";
        guest.Name = "Guest_5001";
        guest.Quality = 3;
        EntityData_OrnamentCfg ornament;
        ornament.ID = 30001;
        // Differs from the gold icon, Texture/MoleGift/coin, so an ornament that showed the gold
        // sprite would be noticed.
        ornament.IconName = "Texture/coin";
        Tables()
            .Set<EntityData_ManCfgMgr>({man})
            .Set<EntityData_SpecialGuestInfoCfgMgr>({guest})
            .Set<EntityData_OrnamentCfgMgr>({ornament})
            .Load();
        auto tpl = engine::Template::LoadFile(std::string(HALVORNIX_ASSETS_DIR) +
                                              "/bundles/molegiftitem_prefab/MoleGiftItem.json");
        ASSERT_TRUE(tpl.has_value());
        engine::GameObject* row = engine::Instantiate(*tpl, Scene());
        ASSERT_NE(row, nullptr);
        item = row->GetComponent<MoleGiftItem>();
        ASSERT_NE(item, nullptr);
        Step();
    }
    engine::GameObject* Child(const char* iPath) {
        engine::Transform* t = item->GetGameObject()->GetTransform().Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // The path has to exist in the template and lead to an object with a Text.
    std::string TextOf(const char* iPath) {
        return Child(iPath)->GetComponent<engine::ui::Text>()->GetText();
    }
    engine::ui::Image* Icon() { return Child("imgIcon")->GetComponent<engine::ui::Image>(); }
    float IconScale() { return Child("imgIcon")->GetTransform().LocalScale().x; }
    // A tap on the row, as the pointer gives it.
    void Tap() {
        // The click is handed straight to the toggle without a hit test, so a refused tap is
        // refused by the toggle itself.
        engine::ui::PointerEventData data;
        item->GetToggle()->OnPointerClick(data);
    }

    MoleGiftItem* item = nullptr;
};

// The amount is text, so it can hold numbers of any length.
RewardDropInfo Drop(RewardType iType, int iEntity, const std::string& iNum) {
    RewardDropInfo d;
    d.type = iType;
    d.entity_id = iEntity;
    d.num = iNum;
    return d;
}

TEST_F(MoleGiftItemTest, EachKindShowsItsIconTitleAndAmount) {
    struct Case {
        RewardDropInfo drop;
        std::string icon, title, value;
        float scale;
    };
    // Gold shortens 1500 to 1.50k, while small amounts are written out. Ids 1 to 3 have no row in
    // the tables filled above, so currencies must find their icon and title without one. Only the
    // worker's picture is scaled down.
    const Case cases[] = {
        {Drop(RewardType::Gold, 1, "1500"), "Texture/MoleGift/coin", "Coins", "x1.50k", 1.0f},
        {Drop(RewardType::Gem, 2, "25"), "Texture/MoleGift/gem", "Gems", "x25", 1.0f},
        {Drop(RewardType::ExploreTicket, 3, "2"), "Texture/MoleGift/ticket", "Ticket", "x2", 1.0f},
        {Drop(RewardType::Ornament, 30001, "1"), "Texture/coin", "Ornament", "x1", 1.0f},
        {Drop(RewardType::WorkMan, 1003, "3"), "Sprites/WorkMan/man_03", "Nick_1003", "x3", 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A guest first, so that every case shows it puts the amount back and the badge away.
        item->RefreshItem(Drop(RewardType::SpecialGuest, 5001, "1"), EMoleSelectType::none,
                          nullptr);
        item->RefreshItem(c.drop, EMoleSelectType::none, nullptr);
        EXPECT_EQ(Icon()->SpriteName(), c.icon);
        EXPECT_EQ(TextOf("txtTitle"), c.title);
        EXPECT_EQ(TextOf("txtValue"), c.value);
        EXPECT_TRUE(Child("txtValue")->ActiveSelf());
        EXPECT_FALSE(Child("imgQuality")->ActiveSelf());
        // The guest shown just before left the scale at 0.3, so even the 1.0 cases prove that it
        // is set again.
        EXPECT_FLOAT_EQ(IconScale(), c.scale);
    }
}

TEST_F(MoleGiftItemTest, AGuestShowsItsQualityBadgeInsteadOfAnAmount) {
    item->RefreshItem(Drop(RewardType::SpecialGuest, 5001, "1"), EMoleSelectType::none, nullptr);
    EXPECT_EQ(Icon()->SpriteName(), "Sprites/WorkMan/eventman_01");
    EXPECT_FLOAT_EQ(IconScale(), 0.3f);
    EXPECT_FALSE(Child("txtValue")->ActiveSelf());
    ASSERT_TRUE(Child("imgQuality")->ActiveSelf());
    EXPECT_EQ(TextOf("imgQuality/txtQuality"), "Legendary");
    const glm::vec4 legendary = ConstValue::GetQualityColor(3);
    // The title and the badge share the colour of the guest's quality, 3 in the row from SetUp.
    EXPECT_EQ(Child("txtTitle")->GetComponent<engine::ui::Text>()->Colour(), legendary);
    EXPECT_EQ(Child("imgQuality")->GetComponent<engine::ui::Image>()->Colour(), legendary);
    EXPECT_FLOAT_EQ(Child("imgQuality")->GetComponent<engine::ui::RectTransform>()->SizeDelta().x,
                    147.89f);

    // An item without a row leaves the icon and title as they were and logs.
    item->RefreshItem(Drop(RewardType::WorkMan, 9999, "1"), EMoleSelectType::none, nullptr);
    EXPECT_EQ(Icon()->SpriteName(), "Sprites/WorkMan/eventman_01");
    EXPECT_EQ(TextOf("txtTitle"), "Guest_5001");
    // The amount needs no config row, so it is written even though the icon and title were not.
    EXPECT_EQ(TextOf("txtValue"), "x1");
}

TEST_F(MoleGiftItemTest, ATapSelectsAFreeRowAndASoldOutRowIgnoresIt) {
    std::vector<bool> calls;
    // Keeps each reported value in order, so comparing the whole list checks the values and also
    // that no extra call came.
    auto record = [&calls](bool iOn) { calls.push_back(iOn); };
    // The group sits on the row itself, so its alpha fades the row with all its children.
    auto* group = item->GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    item->RefreshItem(Drop(RewardType::Gem, 2, "5"), EMoleSelectType::none, record);
    EXPECT_TRUE(Child("canSelectBG")->ActiveSelf());
    EXPECT_FALSE(Child("selectedBG")->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Tap();
    EXPECT_TRUE(Child("selectedBG")->ActiveSelf());
    Tap();
    EXPECT_FALSE(Child("selectedBG")->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));

    // Shown as selected: the frame is up and a tap unselects it.
    calls.clear();
    // The toggle was left off by the second tap and is switched on here by the refresh, which must
    // not reach the callback, or the panel would take it for a pick.
    item->RefreshItem(Drop(RewardType::Gem, 2, "5"), EMoleSelectType::selected, record);
    EXPECT_TRUE(Child("selectedBG")->ActiveSelf());
    EXPECT_TRUE(calls.empty()) << "showing a row is no change of the player's";
    Tap();
    // A single false shows that the toggle itself was on and not merely its frame; otherwise the
    // tap would have reported true.
    EXPECT_EQ(calls, (std::vector<bool>{false}));

    calls.clear();
    // Sold out hides both backgrounds and halves the alpha. The callback is still passed in, so
    // the silence after the tap comes from the toggle being locked and not from a missing
    // callback.
    item->RefreshItem(Drop(RewardType::Gem, 2, "5"), EMoleSelectType::soldout, record);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(Child("canSelectBG")->ActiveSelf());
    EXPECT_FALSE(Child("selectedBG")->ActiveSelf());
    EXPECT_FALSE(item->GetToggle()->IsInteractable());
    Tap();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Child("selectedBG")->ActiveSelf());
}

}  // namespace
}  // namespace hx::test
