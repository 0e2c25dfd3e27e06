// One detour query of the obstacle path finder (FindRandomPath: both detours, the shorter
// kept): across house 1001's two obstacle polygons (the house and the pond beside it, as its
// design gives them), and across ten polygons in a row, each blocking the straight way.
#include <benchmark/benchmark.h>

#include <vector>

#include "tasks/FindPathUtils.h"

namespace {

using Poly = std::vector<glm::vec3>;

Poly Rect(float x0, float z0, float x1, float z1) {
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

// House 1001 (CampsitePrefab): the house and the pond.
const std::vector<Poly> kHouse1001 = {Rect(-3.4f, -2.9f, 3.4f, 2.9f), Rect(-9, 4, -6, 8)};

std::vector<Poly> TenInARow() {
    std::vector<Poly> polys;
    for (int i = 0; i < 10; ++i) {
        const float x = 3.0f * static_cast<float>(i);
        // Alternately offset, so that the detours switch sides.
        const float z = (i % 2 == 0) ? -1.0f : -1.5f;
        polys.push_back(Rect(x, z, x + 1.5f, z + 2.5f));
    }
    return polys;
}

void BM_FindRandomPath_House1001(benchmark::State& state) {
    // From the workers' queue by the workbench to the far side of the house.
    const glm::vec3 from(-7.3f, 0, -6.9f);
    const glm::vec3 to(2.0f, 0, 5.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hx::FindPathUtils::FindRandomPath(from, to, kHouse1001));
    }
}
BENCHMARK(BM_FindRandomPath_House1001);

void BM_FindRandomPath_TenPolygons(benchmark::State& state) {
    const std::vector<Poly> polys = TenInARow();
    const glm::vec3 from(-3.0f, 0, 0.1f);
    const glm::vec3 to(32.0f, 0, 0.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hx::FindPathUtils::FindRandomPath(from, to, polys));
    }
}
BENCHMARK(BM_FindRandomPath_TenPolygons);

}  // namespace
