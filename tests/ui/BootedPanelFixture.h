// A booted game (the HUD menu is up) for panel tests, with lookups of a panel's parts by path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameBoot.h"
#include "core/UIMgr.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "tests/core/BootFixture.h"
#include "ui/UIMenu.h"

namespace hx::testing {

class BootedPanelFixture : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMenu>() != nullptr; }, 20.0))
            << "the game did not boot";
    }
    // Opens the panel as the debug flag does and waits for it.
    template <class T>
    T* OpenPanel(const std::string& iName, UIDataPtr iData = nullptr,
                 PanelLevel iLevel = PanelLevel::PopUI) {
        UIMgr::OpenPanel(iName, std::move(iData), iLevel);
        StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 2.0);
        return UIMgr::GetPanel<T>();
    }
    template <class C = engine::ui::Text>
    static C* Part(engine::Component& iOwner, const std::string& iPath) {
        engine::Transform* t = iOwner.GetTransform()->Find(iPath);
        return t != nullptr ? t->GetGameObject().GetComponent<C>() : nullptr;
    }
    static bool Shown(engine::GameObject& iObject, const std::string& iPath) {
        engine::Transform* t = iObject.GetTransform().Find(iPath);
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    static bool Shown(engine::Component& iOwner, const std::string& iPath) {
        return Shown(*iOwner.GetGameObject(), iPath);
    }
};

}  // namespace hx::testing
