// Every tutorial module of the shipped step table, quit and restarted at each of its steps: the
// player plays the module on the booted game, the game quits (and saves) after every input and
// starts again on the same data folder, and each time the next input the module asks for can be
// given within 5 simulated seconds: the control its pointer or dialog names is shown, on top,
// and takes the tap (found by a ray cast where a finger would press it), the gated move can be
// made, or the cut scene can be skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "merge/UIMergeLayer.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "progression/GuideManager.h"
#include "progression/UIGuideLayer.h"
#include "tests/core/BootFixture.h"
#include "tests/progression/TokenDrag.h"
#include "ui/UIDialogLayer.h"
#include "ui/UITimeLineLayer.h"

namespace hx::testing {
namespace {

class GuideResumeBootTest : public BootFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        playTutorial = true;
    }
    // Boots over the data folder (a new player's for "gamestart", else past the opening
    // tutorial) and, for a module the game raises later, raises its start condition.
    void Boot(const std::string& iModule, bool iFirst) {
        if (iFirst && iModule != "gamestart") {
            WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/past-gamestart.json");
        }
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0))
            << "the game did not boot";
        if (iModule != "gamestart") {
            Step(30);
            EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent,
                                                     {EventArg(iModule)});
        }
    }
    void QuitAndEnd() {
        app->Quit();
        app->Run();
        EndRun();
    }
    static GuideManager& Guide() { return GuideManager::Instance(); }
    // The units of the group the module shows now (the group of the unit shown last).
    static std::vector<EntityData_GuideCfg> ShownGroup(const std::string& iModule) {
        const auto& modules = Guide().Modules();
        auto module = modules.find(iModule);
        auto doing = Guide().GuideInfo.Guide_DoingStep.find(iModule);
        std::vector<EntityData_GuideCfg> group;
        if (module == modules.end() || doing == Guide().GuideInfo.Guide_DoingStep.end()) {
            return group;
        }
        const auto& units = module->second.unitList;
        if (doing->second < 0 || doing->second >= static_cast<int>(units.size())) {
            return group;
        }
        const int seq = units[static_cast<std::size_t>(doing->second)].stepSeqId;
        for (const auto& unit : units) {
            if (unit.stepSeqId == seq) {
                group.push_back(unit);
            }
        }
        return group;
    }
    // The button a finger pressing at the screen point would press, when it is one that takes
    // the tap (active and interactable); none when something else is on top.
    static engine::ui::Button* ButtonUnder(glm::vec2 iPoint) {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        if (events == nullptr) {
            return nullptr;
        }
        const auto hits = events->RaycastAll(iPoint);
        if (hits.empty() || hits.front().gameObject.Get() == nullptr) {
            return nullptr;
        }
        const UIGuideLayer* overlay = UIMgr::GetPanel<UIGuideLayer>();
        for (engine::Transform* t = &hits.front().gameObject.Get()->GetTransform(); t != nullptr;
             t = t->Parent()) {
            // The tutorial's own overlay takes no input of the module.
            if (overlay != nullptr && t == &overlay->GetGameObject()->GetTransform()) {
                return nullptr;
            }
            auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
            if (button != nullptr) {
                return button->IsInteractable() && t->GetGameObject().ActiveInHierarchy() ? button
                                                                                          : nullptr;
            }
        }
        return nullptr;
    }
    static glm::vec2 Centre(engine::Component& iControl) {
        auto* rect = iControl.GetGameObject()->GetComponent<engine::ui::RectTransform>();
        if (rect == nullptr) {
            return glm::vec2(-1.0f);
        }
        const auto corners = rect->WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A tap on the control where a finger would press it; false when the tap would land on
    // something else.
    static bool Tap(engine::ui::Button* iControl, std::string& oWhy) {
        if (iControl == nullptr || !iControl->GetGameObject()->ActiveInHierarchy()) {
            oWhy = "the control is not shown";
            return false;
        }
        engine::ui::Button* under = ButtonUnder(Centre(*iControl));
        if (under != iControl) {
            oWhy = "the tap would not reach the control";
            return false;
        }
        return iControl->Press();
    }
    static UIMergeLayer* Board() { return UIMgr::GetPanel<UIMergeLayer>(); }
    // A token dragged from its slot and let go at the screen point, through its widget.
    bool DropToken(int iFrom, glm::vec2 iAt, std::string& oWhy) {
        UIMergeLayer* board = Board();
        const auto before =
            GameDataManager::Instance().GetGameData().GetMergeItemsInfo()->unitInfoList;
        if (board == nullptr || !DragTokenWidget(*board, iFrom, iAt)) {
            oWhy = "no token on slot " + std::to_string(iFrom);
            return false;
        }
        Step(3);
        const auto& after =
            GameDataManager::Instance().GetGameData().GetMergeItemsInfo()->unitInfoList;
        bool changed = after.size() != before.size();
        for (std::size_t i = 0; i < after.size() && i < before.size() && !changed; ++i) {
            changed = after[i].ItemId != before[i].ItemId || after[i].State != before[i].State;
        }
        if (!changed) {
            oWhy = "the gated move changed nothing";
        }
        return changed;
    }
    // One try at the input the module asks for now; nullopt while nothing asks for one.
    std::optional<bool> TryInput(const std::string& iModule, std::string& oWhy) {
        if (auto* dialog = UIMgr::GetPanel<UIDialogLayer>();
            dialog != nullptr && !dialog->CheckGuideStepEnd()) {
            return Tap(dialog->ContinueButton(), oWhy);
        }
        if (auto* player = UIMgr::GetPanel<UITimeLineLayer>(); player != nullptr) {
            engine::Transform* next = player->GetGameObject()->GetTransform().Find("btn_next");
            return Tap(next != nullptr ? next->GetGameObject().GetComponent<engine::ui::Button>()
                                       : nullptr,
                       oWhy);
        }
        if (auto* unlock = UIMgr::GetPanel<UIUnlockWorkManLayer>(); unlock != nullptr) {
            engine::Transform* close =
                unlock->GetGameObject()->GetTransform().Find("img_bg/btn_close");
            return Tap(close != nullptr ? close->GetGameObject().GetComponent<engine::ui::Button>()
                                        : nullptr,
                       oWhy);
        }
        auto* overlay = UIMgr::GetPanel<UIGuideLayer>();
        if (overlay == nullptr) {
            return std::nullopt;
        }
        for (const EntityData_GuideCfg& unit : ShownGroup(iModule)) {
            if (unit.stepOpType == "click") {
                const glm::vec3 at = overlay->PointerWorldPos(unit.param);
                engine::ui::Button* under = ButtonUnder(glm::vec2(at.x, at.y));
                if (under == nullptr) {
                    const auto hits =
                        engine::ui::EventSystem::Current()->RaycastAll(glm::vec2(at.x, at.y));
                    oWhy = "the pointer of " + unit.param +
                           " points at no control that takes taps (on top: " +
                           (hits.empty() || hits.front().gameObject.Get() == nullptr
                                ? std::string("nothing")
                                : hits.front().gameObject.Get()->Name()) +
                           ")";
                    return false;
                }
                if (!under->Press()) {
                    oWhy = "the control under the pointer of " + unit.param + " refused the tap";
                    return false;
                }
                // The tap counts only when it was the one the step waits for: the pointer goes
                // (its end condition came) or the module moves on.
                const int step = Guide().GetNextStep(iModule);
                const bool heard = StepUntil(
                    [&iModule, step] {
                        return UIMgr::GetPanel<UIGuideLayer>() == nullptr ||
                               Guide().IsCompleteModule(iModule) ||
                               Guide().GetNextStep(iModule) != step;
                    },
                    2.0);
                if (!heard) {
                    oWhy = "the tap at the pointer of " + unit.param + " reached " +
                           under->GetGameObject()->Name() + ", not what the step waits for";
                }
                return heard;
            }
            if (unit.stepOpType == "drag") {
                for (const std::string& move : unit.operate) {
                    int from = -1;
                    int to = -1;
                    if (std::sscanf(move.c_str(), "mergeDrag-%d-%d", &from, &to) == 2) {
                        return DropToken(from, Board()->GetGridPosById(to), oWhy);
                    }
                    if (std::sscanf(move.c_str(), "useDrag-%d", &from) == 1) {
                        return DropToken(from, glm::vec2(375.0f, 800.0f), oWhy);
                    }
                }
            }
        }
        return std::nullopt;
    }
    // Gives the next input within the simulated seconds; true also when the module has ended.
    ::testing::AssertionResult GiveNextInput(const std::string& iModule, double iSeconds) {
        std::string why = "nothing asked for an input";
        for (int i = 0; i < static_cast<int>(iSeconds * 30.0); ++i) {
            if (Guide().IsCompleteModule(iModule)) {
                return ::testing::AssertionSuccess();
            }
            if (std::optional<bool> given = TryInput(iModule, why); given && *given) {
                return ::testing::AssertionSuccess();
            }
            Step();
        }
        return ::testing::AssertionFailure()
               << why << " (next step " << Guide().GetNextStep(iModule) << ")";
    }
    // Plays on, giving every input asked for, until the module has passed the step (bounded).
    ::testing::AssertionResult PlayPast(const std::string& iModule, int iStep, double iSeconds) {
        std::string why;
        for (int i = 0; i < static_cast<int>(iSeconds * 30.0); ++i) {
            if (Guide().IsCompleteModule(iModule) || Guide().GetNextStep(iModule) != iStep) {
                return ::testing::AssertionSuccess();
            }
            TryInput(iModule, why);
            Step();
        }
        return ::testing::AssertionFailure() << "stuck at step " << iStep << ": " << why;
    }
};

TEST_P(GuideResumeBootTest, AfterAQuitAtEachStepTheNextInputCanBeGivenWithinFiveSeconds) {
    const std::string module = GetParam();
    Boot(module, true);
    // The cases are the shipped table's modules, all of them.
    std::vector<std::string> modules;
    for (const auto& [name, data] : Guide().Modules()) {
        modules.push_back(name);
    }
    EXPECT_EQ(modules, (std::vector<std::string>{"energyfull", "finishfirstbuild", "gamestart",
                                                 "superbuilder"}));
    ASSERT_NE(Guide().Modules().count(module), 0u) << "no such module in the shipped table";
    // The module shows its first group.
    ASSERT_TRUE(StepUntil([&module] { return Guide().IsModuleStart(module); }, 20.0));
    int restarts = 0;
    while (!Guide().IsCompleteModule(module) && restarts < 30) {
        const int step = Guide().GetNextStep(module);
        QuitAndEnd();
        Boot(module, false);
        const int resumed = Guide().GetNextStep(module);
        ASSERT_TRUE(GiveNextInput(module, 5.0)) << module << ", restarted at step " << step;
        // The rest of the step is played before the next quit.
        ASSERT_TRUE(PlayPast(module, resumed, 60.0)) << module;
        ++restarts;
    }
    EXPECT_TRUE(Guide().IsCompleteModule(module)) << "after " << restarts << " restarts";
    EXPECT_GE(restarts, 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedModules, GuideResumeBootTest,
                         ::testing::Values("gamestart", "energyfull", "finishfirstbuild",
                                           "superbuilder"));

}  // namespace
}  // namespace hx::testing
