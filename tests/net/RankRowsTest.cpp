// The ranking rows' bases: the global row's place and gold as received, the own-row panel's
// place on either side ("-" for no place), its gold and its picture loaded only once.
#include <gtest/gtest.h>

#include <string>

#include "core/GameBoot.h"
#include "core/NumberUtil.h"
#include "data/save/EventRankItem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/GlobalRankData.h"
#include "net/RankDataManager.h"
#include "net/RankItem.h"
#include "net/UIRankSelfPanel.h"
#include "tests/core/WidgetFixture.h"

namespace hx::testing {
namespace {

// Builds the JSON of one child: a RectTransform plus the component given as ready JSON. Both
// arguments are pasted in unescaped, so quotes or backslashes in the name would break the layout.
std::string Part(const std::string& iName, const std::string& iComponent) {
    return R"({"name": ")" + iName + R"(", "components": [{"type": "RectTransform"}, )" +
           iComponent + "]}";
}

// The checks find the children by these names through Text and Active, so a renamed child has to
// be changed in both places.
const std::string kSelfPanel =
    R"({"name": "SelfPanel", "components": [{"type": "RectTransform"}, {"type": "UIRankSelfPanel"}],
        "children": [)" +
    Part("AvatarIcon", R"({"type": "Image"})") + "," +
    Part("DefaultHeadIcon", R"({"type": "Image"})") + "," +
    Part("NickName", R"({"type": "Text"})") + "," + Part("Gold", R"({"type": "Text"})") + "," +
    Part("RankNo", R"({"type": "Text"})") + "]}";

const std::string kRankRow =
    R"({"name": "Row", "components": [{"type": "RectTransform"}, {"type": "RankItem"}],
        "children": [)" +
    Part("img_icon", R"({"type": "Image"})") + "," + Part("headIcon", R"({"type": "Image"})") +
    "," + Part("txt_name", R"({"type": "Text"})") + "," + Part("txt_gold", R"({"type": "Text"})") +
    "," + Part("txt_rank", R"({"type": "Text"})") + "]}";

class RankRowsTest : public WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        GameBoot::RegisterComponents();
        // The received ranking is static; a list left by another test would replace the substitute
        // rows that the last test expects.
        RankDataManager::Reset();
    }
    void TearDown() override {
        RankDataManager::Reset();
        WidgetFixture::TearDown();
    }
    static std::string Text(engine::GameObject& iRoot, const char* iName) {
        engine::Transform* t = iRoot.GetTransform().Find(iName);
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    static bool Active(engine::GameObject& iRoot, const char* iName) {
        engine::Transform* t = iRoot.GetTransform().Find(iName);
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    // Both places count from zero, and -1 stands for no place.
    static EventRankItem Row(int iGlobal, int iFriend, const std::string& iGold,
                             const std::string& iAvatar = "") {
        EventRankItem row;
        row.UserId = "u";
        row.NickName = "Mira";
        row.Gold = iGold;
        row.Avatar = iAvatar;
        row.GlobalRankNo = iGlobal;
        row.FriendRankNo = iFriend;
        return row;
    }
};

TEST_F(RankRowsTest, SelfPanelShowsThePlaceOfItsSideAndTheGold) {
    // isGlobal picks which place is read: 149 on the global side shows 150, while 7 and 3 with
    // isGlobal false show 4, from the friends' place. Plain digits go through UnitFormat; "8.4t",
    // already short, and an empty gold stay as they are.
    const struct {
        int global;
        int friends;
        bool isGlobal;
        const char* gold;
        std::string rank;
        std::string goldText;
    } cases[] = {
        {-1, 2, true, "1234567", "-", NumberUtil::UnitFormat("1234567")},
        {0, -1, true, "55", "1", NumberUtil::UnitFormat("55")},
        {149, 5, true, "8.4t", "150", "8.4t"},
        {7, 3, false, "0", "4", NumberUtil::UnitFormat("0")},
        {7, -1, false, "", "-", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank + " " + c.gold);
        // A new panel for each case, so that no text from an earlier one can satisfy a check.
        engine::GameObject* panel = Make(kSelfPanel);
        auto* self = panel->GetComponent<UIRankSelfPanel>();
        ASSERT_NE(self, nullptr);
        const EventRankItem row = Row(c.global, c.friends, c.gold);
        self->InitByData(&row, c.isGlobal);
        EXPECT_EQ(Text(*panel, "RankNo"), c.rank);
        EXPECT_EQ(Text(*panel, "Gold"), c.goldText);
        EXPECT_EQ(Text(*panel, "NickName"), "Mira");
    }
}

TEST_F(RankRowsTest, SelfPanelLoadsThePictureOnTheFirstCallOnly) {
    engine::GameObject* panel = Make(kSelfPanel);
    auto* self = panel->GetComponent<UIRankSelfPanel>();
    const EventRankItem noPicture = Row(3, 3, "10");
    // The row has no avatar, so the default head is shown, and this call uses up the single chance
    // to load a picture.
    self->InitByData(&noPicture, true);
    EXPECT_TRUE(self->Initialized());
    EXPECT_TRUE(Active(*panel, "DefaultHeadIcon"));
    EXPECT_FALSE(Active(*panel, "AvatarIcon"));
    // A later row with a picture refreshes the texts, not the picture.
    EventRankItem withPicture = Row(4, 3, "20", "https://pictures.halvornix.invalid/a.png");
    withPicture.NickName = "Odo";
    // The texts follow the new row (place 4 shows as 5), but its picture address is not taken up
    // and the default head stays.
    self->InitByData(&withPicture, true);
    EXPECT_EQ(Text(*panel, "NickName"), "Odo");
    EXPECT_EQ(Text(*panel, "RankNo"), "5");
    EXPECT_TRUE(Active(*panel, "DefaultHeadIcon"));
    EXPECT_FALSE(Active(*panel, "AvatarIcon"));

    // A first call without a row draws nothing and still counts as the first.
    engine::GameObject* other = Make(kSelfPanel);
    auto* empty = other->GetComponent<UIRankSelfPanel>();
    // With no row the stored data stays empty and the place text blank, yet the side passed in is
    // kept and the panel counts as initialized.
    empty->InitByData(nullptr, false);
    EXPECT_TRUE(empty->Initialized());
    EXPECT_FALSE(empty->Data().has_value());
    EXPECT_EQ(Text(*other, "RankNo"), "");
    EXPECT_FALSE(empty->IsGlobalRank());
}

TEST_F(RankRowsTest, GlobalRowShowsItsKeyWithoutAPlaceAndTheGoldAsReceived) {
    GlobalRankData first;
    first.nickname = "Ann";
    first.gold = "1234567";
    // Without a place the row falls back to its key plus one, so key 0 shows 1. The second row has
    // place 41 and shows 42, not the 2 its key would give.
    first.pos = -1;
    GlobalRankData second;
    second.nickname = "Bo";
    second.gold = "99";
    second.pos = 41;
    RankDataManager::globalRankList = {first, second};
    const struct {
        int key;
        const char* name;
        const char* rank;
        const char* gold;
    } cases[] = {{0, "Ann", "1", "1234567"}, {1, "Bo", "42", "99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* row = Make(kRankRow);
        auto* item = row->GetComponent<RankItem>();
        ASSERT_NE(item, nullptr);
        // The second argument is the key that selects the row and ends up in id; the first is 0
        // for both rows and does not affect which one is drawn.
        item->updateItem(0, c.key);
        EXPECT_EQ(item->id, c.key);
        EXPECT_EQ(Text(*row, "txt_name"), c.name);
        EXPECT_EQ(Text(*row, "txt_rank"), c.rank);
        // The gold appears exactly as received: 1234567 is not shortened here.
        EXPECT_EQ(Text(*row, "txt_gold"), c.gold);
        EXPECT_TRUE(Active(*row, "headIcon"));  // no avatar
        EXPECT_FALSE(Active(*row, "img_icon"));
    }
    // Nothing received: the substitute list by the same key.
    RankDataManager::globalRankList.clear();
    engine::GameObject* row = Make(kRankRow);
    row->GetComponent<RankItem>()->updateItem(0, 2);
    // Compares with a newly made list, so the substitute at a given key must have the same name in
    // every call. Its place is -1, so key 2 shows 3.
    EXPECT_EQ(Text(*row, "txt_name"), RankDataManager::GetFakeRankData()[2].nickname);
    EXPECT_EQ(Text(*row, "txt_rank"), "3");
}

}  // namespace
}  // namespace hx::testing
