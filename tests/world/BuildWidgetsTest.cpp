// The build HUD's small widgets: the stat line with its rise and the brick label.
#include <gtest/gtest.h>

#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "tests/world/WorldFixture.h"
#include "world/LevelUpTip.h"
#include "world/PopBrickItem.h"

namespace hx::test {
namespace {

// Builds the stat line by hand and has the brick label made by its helper, then compares the texts
// and the visibility they end with. The stat line needs no house, while the label needs a loaded
// one and lives on game time, so its test steps frames and watches the object through a handle.
class BuildWidgetsTest : public AppFixture {
  protected:
    // A stat line as its template makes it: the tip with "txt_info" and "txt_up" below.
    LevelUpTip* MakeTip() {
        engine::GameObject* line = Scene().CreateObject("line");
        // Both text children are in place before the tip is added, so the tip can find them from
        // its first moment.
        for (const char* name : {"txt_info", "txt_up"}) {
            engine::GameObject* child = Scene().CreateObject(name);
            child->GetTransform().SetParent(&line->GetTransform(), false);
            child->AddComponent<engine::ui::Text>();
        }
        return line->AddComponent<LevelUpTip>();
    }
};

TEST_F(BuildWidgetsTest, TheStatLineShowsTheRiseOrHidesItWhereThereIsNone) {
    struct Case {
        const char* last;
        const char* cur;
        bool shown;
        const char* rise;
    };
    // The rise is the size of the change over the old value, with the fraction dropped: 50 / 100
    // gives 50%, 50 / 150 gives 33%, and 0.5 / 1.5 gives 33% again. Text that is no number hides
    // the rise just as a zero does.
    const Case cases[] = {
        {"100", "150", true, "50%"},
        {"150", "100", true, "33%"},  // a fall shows its size
        {"100", "100", false, ""},
        {"0", "15", false, ""},  // no rise over nothing: hidden, no division
        {"abc", "15", false, ""},
        {"1.5", "2", true, "33%"},
    };
    for (const Case& c : cases) {
        LevelUpTip* tip = MakeTip();
        tip->init(c.last, c.cur, "/s");
        EXPECT_EQ(tip->ValueText(), std::string(c.cur) + "/s") << c.last;
        EXPECT_EQ(tip->RiseShown(), c.shown) << c.last << " -> " << c.cur;
        if (c.shown) {
            EXPECT_EQ(tip->RiseText(), c.rise) << c.last << " -> " << c.cur;
        }
    }
}

TEST_F(BuildWidgetsTest, AClearedStatLineIsEmptyWithoutARise) {
    LevelUpTip* tip = MakeTip();
    tip->init("10", "20", "kg");
    // The rise must be visible first, or Clear would have nothing to hide.
    ASSERT_TRUE(tip->RiseShown());
    tip->Clear();
    EXPECT_EQ(tip->ValueText(), "");
    EXPECT_FALSE(tip->RiseShown());
}

TEST_F(BuildWidgetsTest, TheBrickLabelFloatsOverTheBrickPointForTwoSeconds) {
    EXPECT_EQ(UIHelp::PopAddBrick("5"), nullptr);  // no house: nothing
    DogHouseController* house = LoadHouse1001();
    ASSERT_NE(house, nullptr);
    engine::GameObject* pop = UIHelp::PopAddBrick("1500");
    ASSERT_NE(pop, nullptr);
    auto* item = pop->GetComponent<PopBrickItem>();
    ASSERT_NE(item, nullptr);
    engine::Transform* label = item->coinGo->GetTransform().Find("ANI/txt_coin");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
              std::string("+").append(NumberUtil::UnitFormat("1500")));
    // The position is compared only if the house has a brick point.
    if (engine::Transform* point = house->BricksPoint.Get()) {
        EXPECT_EQ(pop->GetTransform().Position(), point->Position());
    }
    const engine::Handle<engine::GameObject> alive(pop);
    // At 30 frames a second, 50 frames are about 1.67 s; the 20 after them make 2.33 s.
    Step(50);
    EXPECT_NE(alive.Get(), nullptr);
    Step(20);
    EXPECT_EQ(alive.Get(), nullptr);  // gone after 2 s
}

}  // namespace
}  // namespace hx::test
