// The booted game, headless, for the common overlays: opens panels the way the game does and
// presses their buttons by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameBoot.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/WebView.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {

class OverlayBootFixture : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        WebView::Reset();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0))
            << "the game did not boot";
    }
    void TearDown() override {
        WebView::Reset();
        BootFixture::TearDown();
    }
    // The panel of the class once it has opened (within a second), or nullptr.
    template <class T>
    T* Opened() {
        StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 1.0);
        return UIMgr::GetPanel<T>();
    }
    static bool IsOpen(const std::string& iName) { return UIManager::Instance()->IsOpen(iName); }
    // Presses the button at the path under the panel as a tap would; false without one.
    static bool Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        if (t == nullptr) {
            ADD_FAILURE() << "no " << iPath;
            return false;
        }
        auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
        return button != nullptr && button->Press();
    }
    static engine::ui::Text* TextAt(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
};

}  // namespace hx::testing
