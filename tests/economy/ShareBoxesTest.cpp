// Share boxes over the shipped "ShareBox" template: positions offered once and used until
// released, indexes restarting with each placement, the mole's states (taps from the moment it
// comes up until it sinks, then it goes), the tap through the pointer (not after a drag), and a
// box without the mole's animator, whose states all end at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/const/ConstValue.h"
#include "economy/ShareBoxes.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "tests/world/WorldFixture.h"
#include "world/TouchBoard3D.h"

namespace hx::test {
namespace {

const glm::vec3 kP0(3.0f, 0.0f, -7.0f);
const glm::vec3 kP1(-3.0f, 0.0f, -7.5f);
const glm::vec3 kP2(0.0f, 0.0f, -6.0f);

class ShareBoxesTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::Instance().SetSize(750, 1334);
        engine::InputPhase::Attach(*app_, input);
        engine::GameObject* cam = Scene().CreateObject("Main Camera");
        cam->SetTag(engine::SceneCamera::kMainCameraTag);
        cam->AddComponent<engine::SceneCamera>();
        cam->GetTransform().SetPosition({0, 6, -20});
        cam->GetTransform().LookAt(glm::vec3(0.0f, 0.0f, -6.0f));
        camera = cam->GetComponent<engine::SceneCamera>();
        // The draw always takes the first free position.
        ShareBoxes::SetRandom([] { return 0; });
        ConstValue::TOUCHED_ANIMALS = true;
    }
    void TearDown() override {
        ConstValue::TOUCHED_ANIMALS = false;
        ShareBoxes::ResetInstance();
        AppFixture::TearDown();
        engine::Screen::Instance().Reset();
    }
    static ShareBoxes& Boxes() { return ShareBoxes::Instance(); }
    OnShareBoxTouched Record() {
        return [this](int iIndex, const std::string& iUid) { taps.emplace_back(iIndex, iUid); };
    }
    static ShareBox* BoxOf(engine::GameObject* iGo) {
        return iGo != nullptr ? iGo->GetComponent<ShareBox>() : nullptr;
    }
    void StepSeconds(float iSeconds) { Step(static_cast<int>(iSeconds * 30.0f) + 1); }
    // A press and release over the mole.
    void TapMole(ShareBox& iBox) {
        const glm::vec3 at = iBox.Mole.Get()->GetTransform().Position() + glm::vec3(0, 0.5f, 0);
        script.Click(glm::vec2(camera->WorldToScreenPoint(at)));
        Step(3);
    }

    engine::ScriptedInputSource script;
    engine::Input input{&script};
    engine::SceneCamera* camera = nullptr;
    std::vector<std::pair<int, std::string>> taps;
};

TEST_F(ShareBoxesTest, PositionsAreOfferedOnceAndStayUsedUntilReleased) {
    Boxes().Init({kP0, kP1, kP2}, 2, Record(), "", nullptr);
    ASSERT_EQ(Boxes().Boxes().size(), 2u);
    EXPECT_EQ(Boxes().PosList().size(), 3u);
    EXPECT_EQ(Boxes().GetIdlePosCount(), 1);
    EXPECT_EQ(Boxes().Boxes()[0]->Name(), "ShareBox_0");
    EXPECT_EQ(Boxes().Boxes()[1]->Name(), "ShareBox_1");
    EXPECT_TRUE(Boxes().IsExistByPos(kP0));
    EXPECT_TRUE(Boxes().IsExistByPos(kP1));
    EXPECT_FALSE(Boxes().IsExistByPos(kP2));
    ShareBox* first = BoxOf(Boxes().Boxes()[0]);

    // The same list again adds no position; three asked, one free: one box, two warnings.
    engine::LogCapture log;
    Boxes().Init({kP2, kP1, kP0}, 3, Record(), "friend", nullptr);
    EXPECT_EQ(Boxes().PosList().size(), 3u);
    ASSERT_EQ(Boxes().Boxes().size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "取得闲置位置失败或没有空闲位置可用!!"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "没有可用空闲位置!"), 2);
    ShareBox* second = BoxOf(Boxes().Boxes()[2]);
    EXPECT_EQ(second->Index, 0) << "indexes restart with each placement";
    EXPECT_EQ(second->FriendUid, "friend");
    EXPECT_EQ(second->PlacedAt, kP2);
    EXPECT_EQ(Boxes().GetShareBoxByIndex(0), first) << "the first in creation order";

    // An index without a box changes nothing.
    EXPECT_FALSE(Boxes().ReleaseByIndex(7));
    EXPECT_EQ(Boxes().Boxes().size(), 3u);
    EXPECT_EQ(Boxes().GetIdlePosCount(), 0);
    // Releasing frees the position at once: a new box stands there while the old one sinks.
    EXPECT_TRUE(Boxes().ReleaseByIndex(0));
    EXPECT_EQ(first->State, ShareBoxState::Down);
    EXPECT_EQ(Boxes().GetShareBoxByIndex(0), second);
    EXPECT_EQ(Boxes().GetIdlePosCount(), 1);
    Boxes().Init({}, 1, Record(), "", nullptr);
    EXPECT_TRUE(Boxes().IsExistByPos(kP0));
    EXPECT_NE(BoxOf(Boxes().Boxes().back()), first);

    // All at once: no box and no offered position is left.
    engine::Handle<engine::GameObject> sinking(first->GetGameObject());
    Boxes().ReleaseAll(true);
    EXPECT_TRUE(Boxes().Boxes().empty());
    EXPECT_TRUE(Boxes().PosList().empty());
    StepSeconds(1.0f);
    EXPECT_EQ(sinking.Get(), nullptr);
    EXPECT_EQ(Scene().Find("ShareBoxes")->GetTransform().ChildCount(), 0u);
}

TEST_F(ShareBoxesTest, TheMoleTakesTapsFromItsRiseUntilItSinksAndThenGoes) {
    Boxes().Init({kP2}, 1, Record(), "", nullptr);
    ShareBox* box = BoxOf(Boxes().Boxes().at(0));
    ASSERT_NE(box, nullptr);
    engine::Handle<engine::GameObject> go(box->GetGameObject());
    EXPECT_EQ(box->State, ShareBoxState::Start);
    EXPECT_FALSE(box->Enable);
    EXPECT_LT(box->Mole.Get()->GetTransform().LocalPosition().y, -0.5f) << "still in the hole";
    box->OnClicked();
    EXPECT_TRUE(taps.empty()) << "no tap while it starts";

    StepSeconds(0.45f);
    EXPECT_EQ(box->State, ShareBoxState::Up);
    EXPECT_TRUE(box->Enable);
    EXPECT_TRUE(box->Effect.Get()->ActiveSelf());
    EXPECT_FALSE(box->Mark.Get()->GetGameObject()->ActiveSelf());
    StepSeconds(0.65f);
    EXPECT_EQ(box->State, ShareBoxState::Idle);
    EXPECT_TRUE(box->Mark.Get()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box->Effect.Get()->ActiveSelf());
    EXPECT_GT(box->Mole.Get()->GetTransform().LocalPosition().y, -0.1f) << "out of the hole";

    // A tap on the mole, once per release; a release after a drag does nothing.
    TapMole(*box);
    EXPECT_EQ(taps, (std::vector<std::pair<int, std::string>>{{0, ""}}));
    ConstValue::TOUCHED_ANIMALS = false;
    TapMole(*box);
    EXPECT_EQ(taps.size(), 1u);
    ConstValue::TOUCHED_ANIMALS = true;
    // The marker over it taps it too.
    box->Mark.Get()->OnTouched();
    EXPECT_EQ(taps.size(), 2u);

    // Sinking: no taps, then it goes.
    Boxes().ReleaseAll(false);
    EXPECT_EQ(box->State, ShareBoxState::Down);
    EXPECT_FALSE(box->Enable);
    box->OnClicked();
    TapMole(*box);
    EXPECT_EQ(taps.size(), 2u);
    StepSeconds(0.7f);
    EXPECT_EQ(go.Get(), nullptr);
}

TEST_F(ShareBoxesTest, WithoutTheMolesAnimatorEveryStateEndsAtOnce) {
    engine::GameObject* go = Scene().CreateObject("bare");
    engine::GameObject* mole = Scene().CreateObject("Mole");
    mole->GetTransform().SetParent(&go->GetTransform());
    mole->AddComponent<engine::BoxCollider>();
    engine::LogCapture log;
    auto* box = go->AddComponent<ShareBox>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Awake():鼹鼠动画未设定!!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Awake():土坑动画未设定!!"), 1);
    box->Mole = engine::Handle<engine::GameObject>(mole);
    box->Init(4, Record(), "f7");
    EXPECT_EQ(box->State, ShareBoxState::Idle);
    EXPECT_TRUE(box->Enable);
    box->OnClicked();
    EXPECT_EQ(taps, (std::vector<std::pair<int, std::string>>{{4, "f7"}}));
    engine::Handle<engine::GameObject> alive(go);
    box->Release();
    EXPECT_FALSE(box->Enable);
    Step();
    EXPECT_EQ(alive.Get(), nullptr) << "it sank at once";
}

}  // namespace
}  // namespace hx::test
