// The recycling pass of a recycle view over 10,000 records while its content scrolls steadily
// (45 units a frame down the list and back, a pass every 0.1 s): the cost of one frame's pass,
// moves and rebinds included, with the pool of 14 items the view keeps whatever the record count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UIRecycleView.h"
#include "core/UiWidgets.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace {

class Record : public hx::UIRecycleViewItemData {
  public:
    explicit Record(int iValue) : value(iValue) {}
    int value;
};

int rebinds = 0;

class Row : public hx::UIRecycleViewItem {
  public:
    void UpdateUI() override {
        ++rebinds;
        auto record = std::dynamic_pointer_cast<Record>(Data);
        if (auto* label = GetComponent<engine::ui::Text>(); label != nullptr && record != nullptr) {
            label->SetText(std::to_string(record->value));
        }
    }
};

const char* kList = R"({"name": "List", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [600, 800]}},
    {"type": "UIRecycleView", "fields": {
        "ItemPrefab": {"name": "Row", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                 "sizeDelta": [560, 80]}},
            {"type": "Text"}, {"type": "bench.Row"}]},
        "scrollView": {"ref": ""}, "content": {"ref": "Content"}, "spawnCount": 14,
        "spacing": 10, "bufferZone": 450}}],
  "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {
      "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]}]})";

void BM_RecyclePassScrollingTenThousandRecords(benchmark::State& state) {
    engine::Screen::Instance().SetSize(750, 1334);
    engine::ui::RegisterUiComponents();
    hx::RegisterUiWidgets();
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("bench.Row") == nullptr) {
        registry.Register<Row>("bench.Row");
    }
    engine::SimulatedClock clock{1.7e9, 0};
    engine::Time time{clock};
    engine::Scene scene{time};
    engine::GameObject* root = scene.CreateObject("UIRoot");
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>();
    auto tpl = engine::Template::Parse(kList);
    engine::GameObject* list = engine::Instantiate(*tpl, scene, &root->GetTransform());
    auto* view = list->GetComponent<hx::UIRecycleView>();
    std::vector<std::shared_ptr<Record>> records;
    for (int i = 0; i < 10000; ++i) {
        records.push_back(std::make_shared<Record>(i));
    }
    view->Initialize(records, hx::RecycleViewItemTag::None, true, false, nullptr, nullptr);
    auto frame = [&] {
        time.BeginFrame(1.0 / 30.0);
        scene.RunStart();
        scene.ResumeRoutines();
        scene.ResumeEndOfFrameRoutines();
    };
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    engine::ui::RectTransform* content = view->content.Get();
    const float end = content->GetRect().height - 1000.0f;
    float y = 0.0f;
    float step = 45.0f;
    rebinds = 0;
    for (auto _ : state) {
        // Down the list and back up at the ends: a pass moves each item one pool height at
        // most, so a jump back to the top would leave the pool behind and time empty passes.
        if (y + step > end || y + step < 0.0f) {
            step = -step;
        }
        y += step;
        content->SetAnchoredPosition({0.0f, y});
        view->RecyclePass(1.0f / 30.0f);
    }
    state.counters["pool"] = static_cast<double>(view->PoolSize());
    state.counters["rebinds/frame"] =
        static_cast<double>(rebinds) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    engine::Screen::Instance().Reset();
}
BENCHMARK(BM_RecyclePassScrollingTenThousandRecords);

}  // namespace
