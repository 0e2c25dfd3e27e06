// A scene with a screen, scripted input and an event system, stepped frame by frame, plus
// helpers that build UI objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine::ui::test {

// Every character is 10 pixels wide per 10 pixels of font size; lines are 2 x the size high.
class FixedMeasurer : public TextMeasurer {
  public:
    int MeasureWidth(std::string_view text, int size) override {
        return utf8::CountCodePoints(text) * size;
    }
    int FitCount(std::string_view text, int size, int maxWidth) override {
        return std::min(utf8::CountCodePoints(text), size > 0 ? maxWidth / size : 0);
    }
    int LineHeight(int size) override { return 2 * size; }
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        Screen::Instance().SetSize(750, 1334);
        eventSystem = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        eventSystem->SetInput(&input);
    }
    ~UiFixture() override { Screen::Instance().Reset(); }

    void Frame() {
        time.BeginFrame(1.0 / 30.0);
        input.BeginFrame();
        scene.RunStart();
        scene.RunUpdate();
        scene.ResumeRoutines();
        scene.RunLateUpdate();
        scene.ResumeEndOfFrameRoutines();
        scene.FlushDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    // A root canvas with a scaler (750 x 1334, matched on width) and a raycaster.
    Canvas* MakeRootCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = scene.CreateObject(name);
        auto* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        o->AddComponent<CanvasScaler>();
        o->AddComponent<GraphicRaycaster>();
        return c;
    }
    // A child UI object with a rectangle of the size centred at `centre` (parent units from the
    // parent's centre).
    GameObject* MakeRect(const std::string& name, GameObject* parent, glm::vec2 centre,
                         glm::vec2 size) {
        GameObject* o = scene.CreateObject(name, &parent->GetTransform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        return o;
    }
    GameObject* MakeImage(const std::string& name, GameObject* parent, glm::vec2 centre,
                          glm::vec2 size) {
        GameObject* o = MakeRect(name, parent, centre, size);
        o->AddComponent<Image>();
        return o;
    }
    GameObject* MakeStretched(const std::string& name, GameObject* parent) {
        GameObject* o = scene.CreateObject(name, &parent->GetTransform());
        o->AddComponent<RectTransform>()->Stretch();
        return o;
    }
    // Screen point of a canvas-space point of the default root canvas (scale 1 at 750 wide,
    // centre at the screen centre).
    static glm::vec2 ScreenAt(glm::vec2 canvasFromCentre) {
        return glm::vec2(375.0f, 667.0f) + canvasFromCentre;
    }

    SimulatedClock clock;
    Time time{clock};
    Scene scene{time};
    ScriptedInputSource script;
    Input input{&script};
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine::ui::test
