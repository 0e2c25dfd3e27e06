// One frame of a scene of 10,000 objects, each with one component that updates every frame;
// GetComponent<T> on an object with 12 components (the last one's type, a base class of one,
// and a type it does not have).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

namespace {

// Times a whole headless frame with many updating components, and separately the component lookup
// on one object. The frame benchmark fills an App's scene with Spin objects and steps it once
// before timing; the lookups build a bare Scene through TwelveParts, with no App, and differ only
// in the type they ask for.
class Spin : public engine::Component {
  public:
    float angle = 0;

  protected:
    void Update() override {
        angle += 90.0f * engine::Time::Current().DeltaTime();
        // The rotation is rebuilt from the summed angle, so rounding does not pile up in the
        // quaternion. A frame time of 1/30 s adds 3 degrees.
        GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    }
};

void BM_FrameOf10000UpdatingObjects(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "halvornix-bench").string();
    options.assetsDir = options.dataDir;
    engine::App app(options, std::make_unique<engine::SimulatedClock>(0, 0));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        app.GetScene().CreateObject("Spinner")->AddComponent<Spin>();
    }
    app.Step(1.0 / 30.0);  // the start phase
    for (auto _ : state) {
        app.Step(1.0 / 30.0);
    }
    // Counts one item per object and frame, so the rate reads as object updates per second.
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_FrameOf10000UpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each N makes a distinct, unrelated type, so one object can carry many of them.
template <int N>
class Part : public engine::Component {
  public:
    int value = N;
};
// AddParts stops at Part<10>, so a lookup of Part<11> can match only through this derived class.
class Special : public Part<11> {};
class Absent : public engine::Component {};

template <int... I>
void AddParts(engine::GameObject& object, std::integer_sequence<int, I...>) {
    (object.AddComponent<Part<I>>(), ...);
}

// Members are initialised in the order declared, and each one needs those before it: time takes
// the clock, scene takes the time, object comes from the scene.
struct TwelveParts {
    engine::SimulatedClock clock{0, 0};
    engine::Time time{clock};
    engine::Scene scene{time};
    engine::GameObject* object = scene.CreateObject("Twelve");
    TwelveParts() {
        // Adds Part<0> to Part<10>, eleven components; Special follows as the twelfth and last.
        AddParts(*object, std::make_integer_sequence<int, 11>{});
        object->AddComponent<Special>();
    }
};

void BM_GetComponentLastOfTwelve(benchmark::State& state) {
    TwelveParts parts;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parts.object->GetComponent<Special>());
    }
}
BENCHMARK(BM_GetComponentLastOfTwelve)->Unit(benchmark::kNanosecond);

void BM_GetComponentBaseOfTwelve(benchmark::State& state) {
    TwelveParts parts;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parts.object->GetComponent<Part<11>>());
    }
}
BENCHMARK(BM_GetComponentBaseOfTwelve)->Unit(benchmark::kNanosecond);

void BM_GetComponentMissingOfTwelve(benchmark::State& state) {
    TwelveParts parts;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parts.object->GetComponent<Absent>());
    }
}
BENCHMARK(BM_GetComponentMissingOfTwelve)->Unit(benchmark::kNanosecond);

}  // namespace
