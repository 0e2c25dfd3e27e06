// The world map's house item, the world view's name tag and model parts, the cloud cover and
// the island-choice button, made from their shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/EventListenerManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "tests/world/WorldFixture.h"
#include "world/Cloud.h"
#include "world/PortalBtn.h"
#include "world/WorldItem.h"
#include "world/WorldViewModelUI.h"

namespace hx::test {
namespace {

// Builds the world widgets from their shipped templates in a test scene and compares what they
// show with the state, house or island they were given. A test creates its widget, drives it
// through its public calls and steps frames wherever a result arrives later, such as a loaded
// effect or a running animation. The name tag also needs a house model to stand by, so a small one
// is put together by hand with a known box. The expected positions and colours are written out as
// plain numbers, so a changed offset or tint in a widget must be changed here too.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.8705f, 0.345f, 1.0f};

class WorldWidgetsTest : public AppFixture {
  protected:
    // Only the folder is lower-cased: "WorldItem" is read from
    // bundles/worlditem_prefab/WorldItem.json. A template that does not parse is recorded as a
    // failure without stopping the test, and null comes back, so a caller asserts on the result
    // before using it.
    engine::GameObject* Make(const std::string& name) {
        std::string lower = name;
        for (char& c : lower) {
            // std::tolower is undefined for a negative char, hence the step through unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::ifstream in(std::string(HALVORNIX_ASSETS_DIR) + "/bundles/" + lower + "_prefab/" +
                         name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<engine::Template> tpl = engine::Template::Parse(text.str(), &error);
        EXPECT_TRUE(tpl.has_value()) << name << ": " << error;
        return tpl ? engine::Instantiate(*tpl, Scene()) : nullptr;
    }
    static engine::GameObject* At(engine::GameObject& root, const char* path) {
        engine::Transform* t = root.GetTransform().Find(path);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // A world-view house model with its four parts, the "model" part a box at (x, 2, 0).
    engine::GameObject* MakeModel(int houseId, float x) {
        engine::GameObject* model = Scene().CreateObject("model_" + std::to_string(houseId));
        // The tag test later looks these parts up by name under the model. "effect" is left out on
        // purpose, since finding it there shows that the tag brought it in.
        for (const char* part : {"model", "tree", "scaffold", "ground"}) {
            engine::GameObject* p = Scene().CreateObject(part, &model->GetTransform());
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address.
            if (std::string(part) == "model") {
                engine::GameObject* mesh = Scene().CreateObject("mesh", &p->GetTransform());
                mesh->AddComponent<engine::MeshRenderer>();
                mesh->GetTransform().SetLocalPosition({x, 2.0f, 0.0f});
                // The height of 4 around y = 2 is what the tag test's expected position is worked
                // out from, so a change here moves those numbers.
                mesh->GetTransform().SetLocalScale({1.0f, 4.0f, 1.0f});
            }
        }
        return model;
    }
};

TEST_F(WorldWidgetsTest, AMapItemShowsTheLayersOfItsState) {
    engine::GameObject* go = Make("WorldItem");
    ASSERT_NE(go, nullptr);
    auto* item = go->GetComponent<WorldItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->layer_content->ActiveSelf());  // a new item is not yet visible
    Step(3);                                          // the building effect arrives
    // The loop below dereferences the effect in every row, so it has to have arrived first.
    ASSERT_NE(item->buildEffect.Get(), nullptr);
    struct Case {
        HouseBuildState state;
        float percent;
        bool icon, space, content, lock, warn, build, earn;
        glm::vec4 colour;
    };
    // One item passes through all the rows in turn, so each row also checks that the layers of the
    // row before were switched off. After building, for example, lockState must hide the build
    // layer and its effect and bring the fill back from 0.4 to 0.
    const Case cases[] = {
        {HouseBuildState::completed, 1.0f, true, false, false, false, false, false, true, kWhite},
        {HouseBuildState::building, 0.4f, false, true, true, false, false, true, false, kYellow},
        {HouseBuildState::lockState, 0.0f, false, true, true, true, false, false, false, kWhite},
        {HouseBuildState::warnning, 0.0f, false, true, true, false, true, false, false, kWhite},
        {HouseBuildState::invlide, 0.0f, false, false, false, false, false, false, false, kWhite},
    };
    for (const Case& c : cases) {
        const int bits = static_cast<int>(c.state);
        item->SetState(c.state, c.percent);
        EXPECT_EQ(item->layer_icon->ActiveSelf(), c.icon) << bits;
        EXPECT_EQ(item->layer_space->ActiveSelf(), c.space) << bits;
        EXPECT_EQ(item->layer_content->ActiveSelf(), c.content) << bits;
        EXPECT_EQ(item->layer_lock->ActiveSelf(), c.lock) << bits;
        EXPECT_EQ(item->layer_warn->ActiveSelf(), c.warn) << bits;
        EXPECT_EQ(item->layer_build->ActiveSelf(), c.build) << bits;
        EXPECT_EQ(item->layer_earnInfo->ActiveSelf(), c.earn) << bits;
        EXPECT_EQ(item->buildEffect->ActiveSelf(), c.build) << bits;
        EXPECT_EQ(item->txt_name->Colour(), c.colour) << bits;
        EXPECT_FLOAT_EQ(item->img_buildPorgress->FillAmount(), c.percent) << bits;
    }
    // A value of 0 gets -1 instead of an index that could be used for a lookup.
    EXPECT_EQ(WorldItem::GetStateIndex(static_cast<HouseBuildState>(0)), -1);
    // Its icon is the house's on the current island; a click names the item.
    Data().otherInfo.IslandId = 1001;
    item->SetInfo("House_Name_1003", 1003);
    EXPECT_EQ(item->img_houseIcon->SpriteName(), "House1003_Sunny");
    EXPECT_EQ(item->GetId(), 1003);
    std::string clicked;
    item->clickEven = [&clicked](const std::string& name) { clicked = name; };
    item->Click();
    // The click passes on the name the item was made under, not the "House_Name_1003" given to
    // SetInfo.
    EXPECT_EQ(clicked, "WorldItem");
}

// Takes one tag from hidden through building to completed, then uses a second tag to show that the
// vertical offset depends on the house.
TEST_F(WorldWidgetsTest, TheWorldViewTagShowsThePartsOfTheStateAndLoadsItsEffectOnce) {
    engine::GameObject* go = Make("worldviewui");
    ASSERT_NE(go, nullptr);
    auto* tag = go->GetComponent<WorldViewModelUI>();
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(go->ActiveSelf());  // invisible until given a state
    engine::GameObject* model = MakeModel(1003, 3.0f);
    // With the box at x = 3 the tag lands at (3 + 1.5, 1 - 5.5) = (4.5, -4.5).
    tag->SetInfo("Hut", model);
    // The box's bottom middle: 2 - 4 x 0.25 = 1, then 5.5 below and 1.5 across.
    EXPECT_NEAR(go->GetTransform().Position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(go->GetTransform().Position().y, 1.0f - 5.5f, 1e-4f);
    // The state is set again on successive frames, both before and after the effect can have
    // arrived. Neither a pending nor a finished load may lead to a second request.
    for (int i = 0; i < 5; ++i) {
        tag->SetState(HouseBuildState::building, 0.3f);
        Step();
    }
    EXPECT_EQ(tag->EffectRequests(), 1);
    // The effect hangs under the house model, not under the tag.
    ASSERT_NE(model->GetTransform().Find("effect"), nullptr);
    EXPECT_TRUE(model->GetTransform().Find("effect")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(tag->nameContent->Colour(), kYellow);
    EXPECT_TRUE(tag->buildIconGo->ActiveSelf());
    EXPECT_FLOAT_EQ(tag->percentImag->FillAmount(), 0.3f);
    tag->SetState(HouseBuildState::completed, 1.0f);
    // Completing the house switches the effect off but keeps it, so it is still found by name
    // here.
    for (const auto& [part, shown] : std::vector<std::pair<const char*, bool>>{{"model", true},
                                                                               {"ground", true},
                                                                               {"scaffold", false},
                                                                               {"tree", false},
                                                                               {"effect", false}}) {
        EXPECT_EQ(model->GetTransform().Find(part)->GetGameObject().ActiveSelf(), shown) << part;
    }
    EXPECT_EQ(tag->nameContent->Colour(), kWhite);
    EXPECT_FALSE(tag->buildIconGo->ActiveSelf());
    // House 1002's tag sits only 0.5 below its model.
    engine::GameObject* other = Make("worldviewui");
    other->GetComponent<WorldViewModelUI>()->SetInfo("Lodge", MakeModel(1002, 0.0f));
    EXPECT_NEAR(other->GetTransform().Position().y, 1.0f - 0.5f, 1e-4f);
}

// The frame counts mark points along the movement: after 2 frames the clouds are still outside,
// after 10 they are closing, and after 35 they are closed and the callback has run. Opening gets
// 35 frames as well.
TEST_F(WorldWidgetsTest, TheCloudsCloseBeforeTheCallbackAndAreHiddenOnceOpen) {
    engine::GameObject* go = Make("Cloud");
    ASSERT_NE(go, nullptr);
    auto* cloud = go->GetComponent<Cloud>();
    ASSERT_NE(cloud, nullptr);
    engine::Animator* clouds = cloud->Effect_cloud.Get();
    ASSERT_NE(clouds, nullptr);
    // How far the clouds stand from the middle, the nearest and the farthest.
    const auto spread = [clouds] {
        // With no children these starting values would come back unchanged as (1e9, 0) and satisfy
        // every distance check below, which is why the child count is asserted before the first
        // use.
        float nearest = 1e9f, farthest = 0.0f;
        const engine::Transform* row = clouds->GetTransform();
        for (std::size_t i = 0; i < row->ChildCount(); ++i) {
            // Clouds stand on both sides of the middle, so the distance is taken without its sign.
            const float x = std::abs(row->GetChild(i)->LocalPosition().x);
            nearest = std::min(nearest, x);
            farthest = std::max(farthest, x);
        }
        return std::pair{nearest, farthest};
    };
    ASSERT_GE(clouds->GetTransform()->ChildCount(), 4u);
    int called = 0;
    // A count, not a flag, so that a second call would show.
    cloud->ShowCloud([&called] { ++called; });
    // The sign gives the direction: -2 while closing here, 1 while opening after HideCloud.
    EXPECT_FLOAT_EQ(clouds->GetFloat("Speed"), -2.0f);
    Step(2);
    // If the nearest cloud is beyond 750, all of them are; the closed check uses the farthest in
    // the same way.
    EXPECT_GT(spread().first, 750.0f);  // they come in from beyond the screen's sides
    Step(8);
    EXPECT_EQ(called, 0);
    EXPECT_LT(clouds->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);  // closing
    Step(25);
    EXPECT_EQ(called, 1);
    EXPECT_LE(spread().second, 200.0f);  // closed over the middle of the screen
    cloud->HideCloud();
    EXPECT_FLOAT_EQ(clouds->GetFloat("Speed"), 1.0f);
    Step(20);
    EXPECT_GT(spread().first, 600.0f);  // parting
    Step(15);
    EXPECT_FALSE(clouds->GetGameObject()->ActiveSelf());
    // Opening the clouds does not run the closing callback again.
    EXPECT_EQ(called, 1);
}

TEST_F(WorldWidgetsTest, TheIslandButtonIsLockedUntilASecondIslandIsOpen) {
    int portals = 0;
    EventListenerManager::Instance().AddEventListener("OnClickPortal", this,
                                                      [&portals] { ++portals; });
    // Each pass sets the highest island first and then builds a new button, because the lock is
    // checked straight after PortalBtn is added, with no frame in between.
    for (const int maxIsland : {1001, 1002}) {
        Data().otherInfo.MaxIslandId = maxIsland;
        engine::GameObject* go = Scene().CreateObject("btn_portal");
        go->AddComponent<engine::ui::Image>();
        auto* button = go->AddComponent<engine::ui::Button>();
        // The lock image must exist before PortalBtn is added, so that the component can find it
        // by then.
        engine::GameObject* lock = Scene().CreateObject("img_lock", &go->GetTransform());
        go->AddComponent<PortalBtn>();
        EXPECT_EQ(lock->ActiveSelf(), maxIsland == 1001) << maxIsland;
        // The press itself succeeds even when locked; the refusal shows only in the missing event.
        ASSERT_TRUE(button->Press());
        // The count runs on over both passes: 0 after island 1001, then 1 after 1002.
        EXPECT_EQ(portals, maxIsland == 1001 ? 0 : 1) << maxIsland;
    }
    // The listener holds a reference to the local counter while the manager outlives this test, so
    // it must go before the function returns.
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace
}  // namespace hx::test
