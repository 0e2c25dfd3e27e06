// Flights into panels: records addressed by panel name over the bus, the container drawn on top,
// Move flights timed by their speed, Animation waits, and flights that cannot start.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/world/WorldFixture.h"
#include "ui/UIMenu.h"
#include "world/PanelParticleExtension.h"

namespace hx::test {
namespace {

// Drives particle flights into two UIMenu panels, one way by an event on the EventListenerManager
// bus and the other by calling PanelParticleExtension directly. SetUp builds and registers both
// panels, and Flight makes a record whose callback appends the finished object to `landed`, so the
// size of `landed` tells whether a flight is still under way. Time moves only when a test steps
// frames, which lets the tests check just before and just after the expected landing. The tween
// manager, the particle manager and the bus are singletons, so TearDown clears them before the
// base fixture goes.
class FlightsTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::TweenManager::Instance().KillAll();
        StepTweens();
        menu = MakePanel("UIMenu");
        other = MakePanel("UIMergeLayer");
    }
    void TearDown() override {
        // Tweens are stopped while the panels and `landed` still exist, because the callback made
        // in Flight keeps a pointer to this fixture.
        engine::TweenManager::Instance().KillAll();
        CommonPanelParticleMgr::ResetInstance();
        EventListenerManager::ResetInstance();
        AppFixture::TearDown();
    }
    // A panel object with a child "btn_management/img_geticon" 200 units right of its centre.
    Panel* MakePanel(const std::string& name) {
        engine::GameObject* go = Scene().CreateObject(name);
        go->AddComponent<engine::ui::RectTransform>()->Stretch();
        go->AddComponent<engine::ui::Canvas>();
        Panel* panel = go->AddComponent<UIMenu>();
        engine::GameObject* btn = Scene().CreateObject("btn_management", &go->GetTransform());
        engine::GameObject* icon = Scene().CreateObject("img_geticon", &btn->GetTransform());
        icon->GetTransform().SetPosition({200, 0, 0});
        // Both panels listen to the same event, so a record has to be matched by its target name
        // to reach just one of them.
        PanelParticleExtension::Register(panel);
        return panel;
    }
    std::shared_ptr<PanelParticleEffData> Flight(const std::string& target, float speed) {
        auto data = std::make_shared<PanelParticleEffData>();
        data->TargetPanelName = target;
        data->EffectKey = "toastFlyEff";
        data->EffectType = PanelParticleEffType::Move;
        // For a Move the order is start, end, speed. An end point may be a vector or, as here, the
        // path of a child below the panel.
        data->EffectParam = {glm::vec3(0, 0, 0), std::string("btn_management/img_geticon"), speed};
        data->CallBack = [this](engine::GameObject* go) { landed.push_back(go); };
        return data;
    }
    // Turns seconds into frames at 30 per second. Adding 0.5 before the cast rounds to the nearest
    // frame: 0.4 gives 12 and 0.2 gives 6.
    void Seconds(float s) { Step(static_cast<int>(s * 30.0f + 0.5f)); }

    Panel* menu = nullptr;
    Panel* other = nullptr;
    std::vector<engine::GameObject*> landed;
};

TEST_F(FlightsTest, AFlightLandsInTheNamedPanelOnlyAtItsSpeed) {
    EventListenerManager::Instance().Trigger(PanelParticleExtension::EventName,
                                             {EventArg(Flight("UIMenu", 400.0f))});
    Step(2);  // the effect loads on a later frame
    // The lookup may find nothing, so it yields null for the assertion below to report instead of
    // dereferencing a missing transform.
    engine::GameObject* container =
        menu->GetGameObject()->GetTransform().Find(
            PanelParticleExtension::PanelParticleContainerName)
            ? &menu->GetGameObject()
                   ->GetTransform()
                   .Find(PanelParticleExtension::PanelParticleContainerName)
                   ->GetGameObject()
            : nullptr;
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(other->GetGameObject()->GetTransform().Find(
                  PanelParticleExtension::PanelParticleContainerName),
              nullptr);
    // Drawn on top: the last child.
    const engine::Transform& root = menu->GetGameObject()->GetTransform();
    EXPECT_EQ(root.GetChild(root.ChildCount() - 1), &container->GetTransform());
    ASSERT_EQ(container->GetTransform().ChildCount(), 1u);
    EXPECT_TRUE(landed.empty());
    Seconds(0.4f);  // 200 units at 400 per second: half a second
    EXPECT_TRUE(landed.empty());
    // The flight needs 15 frames. The 2 loading frames and the first 12 make 14, still too few;
    // these 6 bring the total to 20.
    Seconds(0.2f);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_NEAR(glm::length(landed[0]->GetTransform().Position() - glm::vec3(200, 0, 0)), 0.0f,
                1e-3f);
}

TEST_F(FlightsTest, TheContainerIsMadeOncePerPanel) {
    // No flight has run yet, so this first call has to make the container itself and the second
    // has to find it again.
    engine::GameObject* a = PanelParticleExtension::GetPanelEffectConatainer(menu);
    engine::GameObject* b = PanelParticleExtension::GetPanelEffectConatainer(menu);
    EXPECT_EQ(a, b);
    EXPECT_EQ(PanelParticleExtension::GetPanelEffectConatainer(nullptr), nullptr);
}

TEST_F(FlightsTest, ASpeedOf4Over2UnitsTakesHalfASecond) {
    auto data = Flight("UIMenu", 4.0f);
    // Two vectors replace the child path, so the length is exactly 2 and the time 2 / 4 = 0.5
    // seconds, or 15 frames. The checks fall at 12 and 18 frames.
    data->EffectParam = {glm::vec3(0, 0, 0), glm::vec3(2, 0, 0), 4.0f};
    PanelParticleExtension::DoPanelParticleEffect(menu, *data, nullptr);
    Seconds(0.4f);
    EXPECT_TRUE(landed.empty());
    Seconds(0.2f);
    EXPECT_EQ(landed.size(), 1u);
}

TEST_F(FlightsTest, AnAnimationWaitsItsTimeInPlace) {
    auto data = Flight("UIMenu", 0.0f);
    data->EffectType = PanelParticleEffType::Animation;
    // An Animation takes a place and a waiting time. Even with a wait of 0 the callback comes on
    // the next frame, not inside the call, while StartCall runs before the call returns.
    data->EffectParam = {std::string("btn_management/img_geticon"), 0.0f};
    int started = 0;
    data->StartCall = [&started](engine::GameObject*) { ++started; };
    PanelParticleExtension::DoPanelParticleEffect(menu, *data, nullptr);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(landed.empty());
    Step();
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0]->GetTransform().Position(), glm::vec3(200, 0, 0));
}

TEST_F(FlightsTest, AFlightThatCannotStartHandsItsObjectBackAtOnceWithAnError) {
    struct Case {
        std::vector<PanelParticleEffData::Param> params;
    };
    // In order: an end path that doesn't exist, a start name that doesn't exist, a speed of zero,
    // a negative speed, and no speed at all.
    const Case cases[] = {
        {{glm::vec3(0), std::string("no/such/child"), 4.0f}},
        {{std::string("nowhere"), glm::vec3(1), 4.0f}},
        {{glm::vec3(0), glm::vec3(1), 0.0f}},
        {{glm::vec3(0), glm::vec3(1), -3.0f}},
        {{glm::vec3(0), glm::vec3(1)}},
    };
    for (const Case& c : cases) {
        landed.clear();
        engine::LogCapture log;
        auto data = Flight("UIMenu", 1.0f);
        data->EffectParam = c.params;
        PanelParticleExtension::DoPanelParticleEffect(menu, *data, nullptr);
        // No frame is stepped before this check, so the callback must have run inside the call. It
        // still receives a real object, which lets the caller dispose of it.
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_NE(landed[0], nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot start"), 1);
    }
}

TEST_F(FlightsTest, BadEffectKeysAndBadArgumentsAreErrorsWithoutAFlight) {
    // The keys are an empty one, a path leading upwards, an absolute path, an unknown name and a
    // path with a doubled slash.
    for (const char* key : {"", "../UIRoot", "/etc/passwd", "no_such_effect", "a//b"}) {
        engine::LogCapture log;
        auto data = Flight("UIMenu", 4.0f);
        data->EffectKey = key;
        EventListenerManager::Instance().Trigger(PanelParticleExtension::EventName,
                                                 {EventArg(data)});
        // Gives a load the same two frames that the successful flight needs, so an object that did
        // start would have had time to appear.
        Step(2);
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << key;
        EXPECT_TRUE(landed.empty()) << key;
    }
    engine::LogCapture log;
    // An empty argument list and a null panel with an integer argument must each log the error
    // once, hence the count of 2.
    PanelParticleExtension::OnTrigPanelParticleEffect(menu, {});
    PanelParticleExtension::OnTrigPanelParticleEffect(nullptr, {EventArg(1)});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "OnTrigPanelParticleEffect Wrong Param"), 2);
}

}  // namespace
}  // namespace hx::test
