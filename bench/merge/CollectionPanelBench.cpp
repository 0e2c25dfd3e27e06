// Memory of the collection panel in the booted game, headless: each iteration opens the panel
// on a Culture list of four collections (its carousel, models and 512 x 512 render texture),
// pages once, and closes it, 50 times. The counters are the process's peak resident memory
// (VmHWM) in MB after the openings (goal 120 MB), its rise over the booted game's peak, and the
// growth of the resident memory over them; the render textures and carousels left alive after
// the last close must be none. Under the address sanitizer run it with quarantine_size_mb=0,
// or the freed blocks it holds back count as growth.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BootedGame.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/camera/RenderTexture.h"
#include "merge/CollectionData.h"
#include "merge/CollectionsShowMgr.h"
#include "merge/UICollectionLayer.h"
#include "merge/UICollectionLayerData.h"

namespace {

using hx::bench::StatusKb;

void BM_CollectionPanelOpenings(benchmark::State& state) {
    hx::bench::BootedGame game("hx-bench-collection-panel");
    game.Start(150);
    auto& player = hx::GameDataManager::Instance().GetGameData().playerInfo;
    std::vector<std::shared_ptr<hx::CollectionData>> list;
    for (int id : {1001, 1002, 1003, 1004}) {
        auto it = player.Collections.find(id);
        if (it == player.Collections.end()) {
            state.SkipWithError("no saved collection record");
            return;
        }
        it->second.Locked = false;
        list.push_back(hx::CollectionData::Create(
            hx::EntityData_CollectionCfgMgr::Instance().GetDataByID(id), &it->second));
    }
    const double startRss = StatusKb("VmRSS");
    const double bootPeak = StatusKb("VmHWM");
    for (auto _ : state) {
        for (int opening = 0; opening < 50; ++opening) {
            auto data = std::make_shared<hx::UICollectionLayerData>();
            data->Collections = list;
            data->CurIndex = 1;
            hx::UIMgr::OpenPanel(hx::UICollectionLayerData::kPanelName, data,
                                 hx::PanelLevel::Common);
            for (int i = 0; i < 90 && hx::UIMgr::GetPanel<hx::UICollectionLayer>() == nullptr;
                 ++i) {
                game.Step();
            }
            hx::CollectionsShowMgr::Instance().SwitchNext();
            game.Step(5);
            hx::UIMgr::ClosePanel(hx::UICollectionLayer::NAME);
            game.Step(2);
        }
    }
    const auto& show = hx::CollectionsShowMgr::Instance();
    state.counters["peak_MB"] = StatusKb("VmHWM") / 1024.0;
    state.counters["peak_over_boot_MB"] = (StatusKb("VmHWM") - bootPeak) / 1024.0;
    state.counters["rss_growth_MB"] = (StatusKb("VmRSS") - startRss) / 1024.0;
    state.counters["alive_textures"] = static_cast<double>(show.TextureCount());
    state.counters["alive_carousels"] = static_cast<double>(show.CarouselCount());
    state.counters["pooled_in_use"] =
        static_cast<double>(engine::RenderTexture::TemporaryInUseCount());
}
BENCHMARK(BM_CollectionPanelOpenings)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
