// A headless scene with a 750 x 1334 screen and a root canvas, stepped at 30 frames a second,
// for the shared UI widgets; objects are made from template text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SceneFrames.h"
#include "core/GameLog.h"
#include "core/UiWidgets.h"
#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace hx::testing {

class WidgetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::Instance().SetSize(750, 1334);
        GameLog::Reset();
        engine::ui::RegisterUiComponents();
        RegisterUiWidgets();
        root = frames.scene.CreateObject("UIRoot");
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>();
    }
    void TearDown() override { engine::Screen::Instance().Reset(); }

    // The object of the template text under the root canvas (or the given parent).
    engine::GameObject* Make(const std::string& iTemplate, engine::GameObject* iParent = nullptr) {
        std::string error;
        auto tpl = engine::Template::Parse(iTemplate, &error);
        EXPECT_TRUE(tpl.has_value()) << error;
        if (!tpl) {
            return nullptr;
        }
        return engine::Instantiate(*tpl, frames.scene,
                                   &(iParent != nullptr ? iParent : root)->GetTransform());
    }
    void Frame() { frames.Step(1.0 / 30.0); }
    void Frames(int n) { frames.Steps(n, 1.0 / 30.0); }

    SceneFrames frames;
    engine::GameObject* root = nullptr;
};

}  // namespace hx::testing
