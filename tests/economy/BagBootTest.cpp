// Bags in the booted game: the bag panel's view and payment for each kind (coins free and
// doubled from the ninth worker level, gems only through a video, the speed-up fruit free or
// three times for a video), a chopped station's bag that a tap opens and takes away, the tap
// rules of a bag (not before its model shows, not after a drag), and the panel on screen.
#include <gtest/gtest.h>

#include <vector>

#include "core/NumberUtil.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "economy/Prop.h"
#include "economy/UIGemGoldBagLayer.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/view/SceneRenderer.h"
#include "merge/MergeController.h"
#include "tasks/ResourceStation.h"
#include "tasks/ResourceStationManager.h"
#include "tests/economy/HudBootFixture.h"
#include "world/HouseRenderList.h"

namespace hx::testing {
namespace {

class BagBootTest : public HudBootFixture {
  protected:
    void TearDown() override {
        ConstValue::TOUCHED_ANIMALS = false;
        HudBootFixture::TearDown();
    }
    UIGemGoldBagLayer* OpenBag(BagType iType) {
        auto data = std::make_shared<UIGemGoldBagLayerData>();
        data->type = iType;
        UIMgr::OpenPanel(UIGemGoldBagLayer::NAME, data, PanelLevel::Common);
        return WaitFor<UIGemGoldBagLayer>();
    }
    bool Closed() {
        Step(2);
        return UIMgr::GetPanel<UIGemGoldBagLayer>() == nullptr;
    }
    // The bags lying on the island.
    static std::vector<Prop*> Bags() {
        std::vector<Prop*> out;
        engine::GameObject* root = ResourceStationManager::Instance().RootObject();
        if (root == nullptr) {
            return out;
        }
        for (std::size_t i = 0; i < root->GetTransform().ChildCount(); ++i) {
            if (auto* p = root->GetTransform().GetChild(i)->GetGameObject().GetComponent<Prop>()) {
                out.push_back(p);
            }
        }
        return out;
    }
};

TEST_F(BagBootTest, EachKindShowsItsLayerTitleAndButtons) {
    struct Case {
        BagType type;
        const char* layer;
        const char* title;
        const char* infoPath;
        const char* info;
        const char* adinfo;
        bool freeShown;
        bool adShown;
        int rate;
    };
    Player().MaxItemId(1003);
    const std::string price = MergeController::GetShortcutGoldCost();
    const std::string coins = "+ " + NumberUtil::UnitFormat(price);
    for (const Case& c : {
             Case{BagType::Gold, "layer_gold", "COINS BAG", "layer_gold/txt_goldInfo",
                  coins.c_str(), "CLAIM x10", true, false, 10},
             Case{BagType::Gem, "layer_gem", "GEMS BAG", "layer_gem/txt_gemInfo", "+ 3", "CLAIM",
                  false, true, 1},
             Case{BagType::SpeedUp, "layer_speed", "SPEED BAG", "layer_speed/txt_speedInfo",
                  "Speed x 2 for 60 second", "CLAIM x3", true, true, 3},
         }) {
        SCOPED_TRACE(c.title);
        UIGemGoldBagLayer* bag = OpenBag(c.type);
        ASSERT_NE(bag, nullptr);
        for (const char* layer : {"layer_gold", "layer_gem", "layer_speed"}) {
            EXPECT_EQ(Shown(*bag, std::string("img_box/") + layer), std::string(layer) == c.layer)
                << layer;
        }
        EXPECT_EQ(TextOf(*bag, "img_box/txt_title"), c.title);
        EXPECT_EQ(TextOf(*bag, std::string("img_box/") + c.infoPath), c.info);
        EXPECT_EQ(TextOf(*bag, "img_box/btn_adGet/txt_adinfo"), c.adinfo);
        EXPECT_EQ(Shown(*bag, "img_box/btn_freeGet"), c.freeShown);
        EXPECT_EQ(Shown(*bag, "img_box/btn_adGet"), c.adShown);
        EXPECT_EQ(bag->rate, c.rate);
        Press(*bag, "img_box/btn_close");
        ASSERT_TRUE(Closed());
    }
}

TEST_F(BagBootTest, TheCoinBagPaysTheTokenPriceOnceAndTwiceThatFromTheNinthWorkerLevel) {
    struct Case {
        int maxItemId;
        const char* factor;
    };
    for (const Case& c : {Case{1001, "1"}, Case{1008, "1"}, Case{1009, "2"}, Case{1012, "2"}}) {
        SCOPED_TRACE(c.maxItemId);
        Player().MaxItemId(c.maxItemId);
        const std::string paid =
            NumberUtil::GalaxyMut(MergeController::GetShortcutGoldCost(), c.factor);
        Player().SetGold("1000");
        UIGemGoldBagLayer* bag = OpenBag(BagType::Gold);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->gold, paid);
        Press(*bag, "img_box/btn_freeGet");
        Press(*bag, "img_box/btn_freeGet");  // a second tap of the same frame
        EXPECT_EQ(Player().GetGold(), NumberUtil::GalaxyAdd("1000", paid));
        EXPECT_TRUE(Closed());
    }
}

TEST_F(BagBootTest, TheGemBagPaysThreeGemsOnlyForAVideoThatSucceeds) {
    Player().NoMoreAds = false;
    Player().Gem(5);
    UIGemGoldBagLayer* bag = OpenBag(BagType::Gem);
    ASSERT_NE(bag, nullptr);
    const engine::Handle<UIGemGoldBagLayer> bagHeld(bag);
    // The sandbox's first video fails: nothing paid, the panel stays.
    Press(*bag, "img_box/btn_adGet");
    EXPECT_TRUE(bag->Waiting());
    Press(*bag, "img_box/btn_close");  // inert while the answer is pending
    StepUntil([bag] { return !bag->Waiting(); }, 3.0);
    EXPECT_EQ(Player().Gem(), 5);
    ASSERT_EQ(UIMgr::GetPanel<UIGemGoldBagLayer>(), bagHeld.Get());
    // The next succeeds after half a second; taps meanwhile change nothing.
    Press(*bag, "img_box/btn_adGet");
    Press(*bag, "img_box/btn_adGet");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIGemGoldBagLayer>() == nullptr; }, 3.0));
    EXPECT_EQ(Player().Gem(), 8);
}

TEST_F(BagBootTest, TheFruitGivesSixtySecondsFreeOrThreeTimesThatForAVideo) {
    Player().NoMoreAds = true;  // videos succeed at once
    struct Case {
        const char* button;
        int seconds;
    };
    for (const Case& c : {Case{"img_box/btn_freeGet", 60}, Case{"img_box/btn_adGet", 180}}) {
        SCOPED_TRACE(c.button);
        Player().SpeedUpTime = 0;
        UIGemGoldBagLayer* bag = OpenBag(BagType::SpeedUp);
        ASSERT_NE(bag, nullptr);
        Press(*bag, c.button);
        Press(*bag, c.button);
        EXPECT_EQ(static_cast<std::int64_t>(Player().SpeedUpTime) - now, c.seconds);
        EXPECT_TRUE(Closed());
    }
}

TEST_F(BagBootTest, AChoppedStationsBagOpensItsPanelWhenTappedAndLeavesTheIsland) {
    engine::ScriptedInputSource script;
    engine::Input input(&script);
    app->AddHook(engine::FramePhase::Input, [&input] { input.BeginFrame(); });
    ResourceStationManager& stations = ResourceStationManager::Instance();
    ResourceStation* station = nullptr;
    int id = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& [key, data] : stations.Records()) {
                if (ResourceStation* s = stations.StationOf(key);
                    s != nullptr && data->StationWorkState == ResourceWorkState::RECOVER) {
                    station = s;
                    id = key;
                    return true;
                }
            }
            return false;
        },
        30.0));
    // The drop table's draw lands on the coin bag (weights: fruit 60, coins 30, gems 10).
    stations.RandomInt = [](int, int) { return 70; };
    stations.UpdateResourceInfo(id, (*stations.Records().Find(id))->Blood,
                                ResourceWorkState::RECOVER, nullptr);
    ASSERT_EQ(Bags().size(), 1u);
    Prop* bag = Bags().front();
    EXPECT_EQ(bag->PropId(), 91);
    // Until the model is there it takes no tap.
    ConstValue::TOUCHED_ANIMALS = true;
    std::vector<engine::RaycastHit> hits(1);
    hits[0].collider = bag->box.Get()->GetComponent<engine::BoxCollider>();
    bag->OnReleased(hits);
    EXPECT_EQ(UIMgr::GetPanel<UIGemGoldBagLayer>(), nullptr);
    ASSERT_TRUE(StepUntil([bag] { return bag->type == BagType::Gold; }, 3.0));
    // The holder took the model's collider: 0.5 x 0.6 x 0.5, its centre half-way up.
    engine::GameObject* model = bag->model.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<engine::BoxCollider>(), nullptr);
    auto* holder = bag->box.Get()->GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(holder->Size().y, 0.6f, 1e-5f);
    EXPECT_NEAR(holder->Centre().y, 0.3f, 1e-5f);
    EXPECT_NEAR(model->GetTransform().LocalPosition().y, 0.3f, 1e-5f);
    // A release after a drag does not open it.
    ConstValue::TOUCHED_ANIMALS = false;
    bag->OnReleased(hits);
    EXPECT_EQ(UIMgr::GetPanel<UIGemGoldBagLayer>(), nullptr);
    EXPECT_EQ(stations.PropCount(), 1u);
    // A tap on it in the game.
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = bag->box.Get()->GetTransform().Position() + glm::vec3(0, 0.3f, 0);
    ConstValue::TOUCHED_ANIMALS = true;
    script.Click(glm::vec2(camera->WorldToScreenPoint(at)));
    UIGemGoldBagLayer* panel = WaitFor<UIGemGoldBagLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->type, BagType::Gold);
    EXPECT_EQ(stations.PropCount(), 0u);
    EXPECT_TRUE(Bags().empty());
    (void)station;
}

// The bag panel in the rendered game, over the island screen.
class BagScreenshotTest : public BootFixture {};

TEST_F(BagScreenshotTest, TheCoinBagPanelShowsOverTheIsland) {
    const std::filesystem::path shot = dataDir / "bag.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 7.0);
    const int provider = engine::SceneRenderer::AddMeshProvider(HouseRenderList::Provide);
    bool opened = false;
    app->AddHook(engine::FramePhase::Input, [&] {
        if (opened || app->GetTime().UnscaledTimeSinceStart() < 5.0 ||
            UIMgr::GetPanel("UIMenu") == nullptr) {
            return;
        }
        auto data = std::make_shared<UIGemGoldBagLayerData>();
        data->type = BagType::Gold;
        UIMgr::OpenPanel(UIGemGoldBagLayer::NAME, data, PanelLevel::Common);
        opened = true;
    });
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    engine::SceneRenderer::RemoveMeshProvider(provider);
    ASSERT_TRUE(opened);
    ASSERT_NE(UIMgr::GetPanel<UIGemGoldBagLayer>(), nullptr);
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string());
    ASSERT_TRUE(image.has_value());
    const int w = image->Width();
    const int h = image->Height();
    // The panel's cream box (0.95, 0.93, 0.88) in the middle and the gold icon (0.95, 0.75, 0.2).
    EXPECT_GT(CountNear(*image, w / 4, h / 3, 3 * w / 4, 2 * h / 3, {242, 237, 224}, 10), 20000);
    EXPECT_GT(CountNear(*image, w / 4, h / 3, 3 * w / 4, 2 * h / 3, {242, 191, 51}, 12), 3000);
}

}  // namespace
}  // namespace hx::testing
