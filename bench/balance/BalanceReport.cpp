// The balance report: for every shipped house (the islands' own houses and the event tower) and
// every worker of that house's board, the game booted headless as `halvornix --headless` boots
// it puts that one worker alone on the house and lets it work at full speed; the report prints
// the income the game shows for the worker, the gold it really earned per second from its first
// delivery to its last (the player's accumulated gold, so the bricks' gold would count too), and
// their ratio; beside them the gold the game's offline settlement pays for two hours away with
// that worker on the board, against two hours of play at the earned rate. Exits 1 when a ratio
// leaves [0.8, 1.25] or a pair could not be measured, 2 on a bad argument.
//
//   balance_report [--houses 1001,1110] [--workers 1001,1005] [--deliveries N] [--max-seconds S]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BootedGame.h"
#include "core/EventListenerManager.h"
#include "core/LoadingController.h"
#include "core/NumberUtil.h"
#include "core/TimeController.h"
#include "core/TimeUtil.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/OfflinePending.h"
#include "data/save/PlatformUnitInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "tasks/ResourceStationManager.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/IslandController.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr double kLowest = 0.8;
constexpr double kHighest = 1.25;
// Offline pays one eighth of the board's income, over at most the game's offline time.
constexpr double kOfflineShare = 1.0 / 8.0;
constexpr int kOfflineSeconds = hx::ConstValue::MAX_OFFLINE_TIME;
// The event the report enters: its id and start stamp name its record.
constexpr int kEventId = 7;

struct Options {
    std::vector<int> houses;
    std::vector<int> workers;
    int deliveries = 30;
    double maxSeconds = 900.0;
};

struct Row {
    int house = 0;
    int worker = 0;
    double shown = 0.0;
    double earned = 0.0;
    int deliveries = 0;
    double window = 0.0;
    // The gold the game's offline settlement pays for two hours away with this worker on the
    // board.
    double offline = 0.0;
    bool measured = false;
    double Ratio() const { return shown > 0.0 ? earned / shown : 0.0; }
    // The gold two hours of play earn at the measured rate.
    double Play() const { return earned * kOfflineSeconds; }
    double OfflineShare() const { return Play() > 0.0 ? offline / Play() : 0.0; }
    bool InBand() const { return measured && Ratio() >= kLowest && Ratio() <= kHighest; }
};

std::vector<int> ParseIds(const std::string& iText, bool& oOk) {
    std::vector<int> ids;
    std::stringstream in(iText);
    std::string part;
    while (std::getline(in, part, ',')) {
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || end == nullptr || *end != '\0' || v <= 0 ||
            v > std::numeric_limits<int>::max()) {
            oOk = false;
            return {};
        }
        ids.push_back(static_cast<int>(v));
    }
    oOk = !ids.empty();
    return ids;
}

bool ParseOptions(int argc, char** argv, Options& oOptions) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s takes a value\n", flag.c_str());
            return false;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (flag == "--houses") {
            oOptions.houses = ParseIds(value, ok);
        } else if (flag == "--workers") {
            oOptions.workers = ParseIds(value, ok);
        } else if (flag == "--deliveries") {
            oOptions.deliveries = std::atoi(value.c_str());
            ok = oOptions.deliveries >= 2;
        } else if (flag == "--max-seconds") {
            oOptions.maxSeconds = std::atof(value.c_str());
            ok = oOptions.maxSeconds > 0.0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "bad value for %s: %s\n", flag.c_str(), value.c_str());
            return false;
        }
    }
    return true;
}

class Report {
  public:
    explicit Report(const Options& iOptions)
        : _options(iOptions), _game("hx-balance-" + std::to_string(::getpid())) {}

    bool Boot() {
        _game.PassOpeningTutorial();
        _game.Start(1);
        if (!StepUntil([] { return Playing(); }, 6000)) {
            return false;
        }
        // Offline gold is paid from the second level on.
        hx::PlayerDataInfo& player = hx::GameDataManager::Instance().GetGameData().playerInfo;
        player.UserLevel(std::max(player.UserLevel(), 2));
        return true;
    }

    // Loads the house with an empty board of one slot, the stations grown; false when it does not
    // load.
    bool LoadHouse(int iHouse, bool iEvent) {
        hx::GameData& data = hx::GameDataManager::Instance().GetGameData();
        if (iEvent) {
            const int start = static_cast<int>(hx::TimeUtil::GetTimeStamp(true)) - 60;
            hx::EventDataInfo event;
            event.Key = std::to_string(kEventId) + "_" + std::to_string(start);
            event.NoticeBeginTime = 0;
            event.RewardDeadLine = std::numeric_limits<int>::max();
            data.playerInfo.EventDatas[*event.Key] = event;
            hx::LoadingController::Instance().LoadEventScene(iHouse, kEventId, start, nullptr);
        } else {
            int island = -1;
            int index = -1;
            if (!hx::IslandController::Instance().GetIslandHouseIndex(iHouse, island, index)) {
                return false;
            }
            data.otherInfo.IslandId = island;
            data.otherInfo.MaxIslandId = std::max(data.otherInfo.MaxIslandId, island);
            data.playerInfo.MaxHouseId(iHouse);
            EmptyBoard();
            hx::LoadingController::Instance().LoadingHouse(true, nullptr);
        }
        _game.Step(2);
        const bool loaded = StepUntil(
            [iHouse] {
                hx::DogHouseController* house = hx::BuildingManager::Instance().houseController();
                return Playing() && house != nullptr && house->HouseId == iHouse;
            },
            6000);
        if (!loaded) {
            return false;
        }
        EmptyBoard();
        ReleaseWorkers();
        hx::ResourceStationManager& stations = hx::ResourceStationManager::Instance();
        for (int i = 0; i < stations.MaxStationCount(); ++i) {
            stations.AddStationCount();
        }
        _game.Step(30);
        return true;
    }

    // The worker alone on the loaded house until it has made the deliveries (bounded).
    Row Measure(int iHouse, int iWorker) {
        Row row;
        row.house = iHouse;
        row.worker = iWorker;
        if (!ReleaseWorkers()) {
            return row;
        }
        hx::GameData& data = hx::GameDataManager::Instance().GetGameData();
        hx::WarPlatformInfo* board = data.GetMergeItemsInfo();
        if (board == nullptr) {
            return row;
        }
        EmptyBoard();
        hx::PlatformUnitInfo& slot = board->unitInfoList[0];
        slot.ItemId = iWorker;
        slot.State = hx::PlatformUnitState::Used;
        int paid = 0;
        hx::EventListenerManager::Instance().AddEventListener("OnWorkBenchAnimation", this,
                                                              [&paid] { ++paid; });
        hx::WorkersFactory::Instance().CreateWorkManById(0, iWorker, true, glm::vec2(0.0f), true);
        row.shown = hx::EarningController::Instance().CalculateGoldPerSecPerWorkById(iWorker);
        const int frames = static_cast<int>(_options.maxSeconds / kFrame);
        int seen = 0;
        double firstAt = 0.0;
        std::string firstGold;
        std::string lastGold;
        double lastAt = 0.0;
        for (int f = 1; f <= frames && seen < _options.deliveries + 1; ++f) {
            _game.Step(1);
            if (paid == seen) {
                continue;
            }
            seen = paid;
            const std::string gold = data.playerInfo.GetAccumulateGold();
            if (firstGold.empty()) {
                firstGold = gold;
                firstAt = f * kFrame;
            } else {
                lastGold = gold;
                lastAt = f * kFrame;
            }
        }
        hx::EventListenerManager::Instance().RemoveEventListener(this);
        row.deliveries = std::max(0, seen - 1);
        if (!lastGold.empty() && lastAt > firstAt) {
            row.window = lastAt - firstAt;
            row.earned =
                hx::NumberUtil::ConvertToNumber(hx::NumberUtil::GalaxySub(lastGold, firstGold)) /
                row.window;
            row.measured = row.deliveries >= _options.deliveries;
        }
        row.offline = OfflineGold();
        return row;
    }

  private:
    // The game's own offline settlement of two hours away with the board as it is: the gold it
    // leaves to collect (taken back again, so the next measurement starts from nothing).
    static double OfflineGold() {
        hx::PlayerDataInfo& player = hx::GameDataManager::Instance().GetGameData().playerInfo;
        hx::OfflinePending* pending = player.OfflineGoldPending();
        if (pending == nullptr) {
            return 0.0;
        }
        *pending = hx::OfflinePending();
        player.OfflineTime(static_cast<int>(hx::TimeUtil::GetTimeStamp(true)) - kOfflineSeconds);
        if (hx::BuildingManager::Instance().isEventScene) {
            hx::EarningController::Instance().CalculateOfflineGoldReward();
        } else {
            hx::EarningController::Instance().CalculateOffline();
        }
        const double gold = pending->Empty() ? 0.0 : hx::NumberUtil::ConvertToNumber(pending->gold);
        *pending = hx::OfflinePending();
        hx::UIMgr::ClosePanel("UIOffLineLayer");
        return gold;
    }
    static bool Playing() {
        hx::GameData* data = hx::GameDataManager::Instance().FindGameData();
        return data != nullptr && data->isLoadKeyChar && !hx::TimeController::Instance().Pause() &&
               hx::UIMgr::GetPanel<hx::UILoading>() == nullptr;
    }
    bool StepUntil(const std::function<bool()>& iDone, int iFrames) {
        for (int i = 0; i < iFrames; ++i) {
            if (iDone()) {
                return true;
            }
            _game.Step(1);
        }
        return iDone();
    }
    static void EmptyBoard() {
        hx::WarPlatformInfo* board =
            hx::GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
        if (board == nullptr) {
            return;
        }
        // One slot: the measured worker is the whole board, and the drop boxes the offline
        // settlement hands out before it pays find no room to add their workers' income.
        board->unitInfoList.resize(1);
        board->tempItemList.clear();
        hx::PlatformUnitInfo& slot = board->unitInfoList[0];
        slot.Index = 0;
        slot.ItemId = -1;
        slot.State = hx::PlatformUnitState::None;
    }
    // Every normal worker released and gone (bounded); false when one stays.
    bool ReleaseWorkers() {
        hx::WorkersFactory::Instance().ReleaseAllNormalWorkers();
        return StepUntil(
            [] {
                for (hx::IWorker* w : hx::WorkersFactory::Instance().Workers()) {
                    if (w->IsNormalWorker()) {
                        return false;
                    }
                }
                return true;
            },
            300);
    }

    Options _options;
    hx::bench::BootedGame _game;
};

// The workers of a house's board: the event's chain in the event tower, the islands' elsewhere.
std::vector<int> BoardWorkers(bool iEvent) {
    std::vector<int> ids;
    for (const auto& [id, row] : hx::EntityData_ManCfgMgr::Instance().Dict()) {
        if ((id >= hx::ConstValue::EventWorkManId) == iEvent) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    Report report(options);
    if (!report.Boot()) {
        std::fprintf(stderr, "the game did not boot\n");
        return 1;
    }
    std::vector<int> houses = options.houses;
    if (houses.empty()) {
        for (const auto& [id, row] : hx::EntityData_HouseCfgMgr::Instance().Dict()) {
            if (row->Tag == 0 || row->Tag == 1) {
                houses.push_back(id);
            }
        }
        std::sort(houses.begin(), houses.end());
    }
    std::vector<Row> rows;
    std::printf("%-6s %-6s %14s %14s %6s %9s %7s %14s %14s %8s\n", "house", "worker",
                "shown gold/s", "earned gold/s", "trips", "window s", "ratio", "offline 2 h",
                "play 2 h", "off/play");
    for (int house : houses) {
        const auto houseRow = hx::EntityData_HouseCfgMgr::Instance().GetDataByID(house);
        if (houseRow == nullptr) {
            std::fprintf(stderr, "house %d has no row\n", house);
            return 2;
        }
        const bool event = houseRow->Tag == 1;
        if (!report.LoadHouse(house, event)) {
            std::fprintf(stderr, "house %d did not load\n", house);
            rows.push_back(Row{house, 0});
            continue;
        }
        std::vector<int> workers = BoardWorkers(event);
        if (!options.workers.empty()) {
            std::erase_if(workers, [&options](int id) {
                return std::find(options.workers.begin(), options.workers.end(), id) ==
                       options.workers.end();
            });
        }
        for (int worker : workers) {
            const Row row = report.Measure(house, worker);
            rows.push_back(row);
            std::printf("%-6d %-6d %14.2f %14.2f %6d %9.1f %7.3f %14.0f %14.0f %8.3f%s\n",
                        row.house, row.worker, row.shown, row.earned, row.deliveries, row.window,
                        row.Ratio(), row.offline, row.Play(), row.OfflineShare(),
                        row.InBand() ? "" : (row.measured ? "  out of band" : "  not measured"));
            std::fflush(stdout);
        }
    }
    const auto bad =
        std::count_if(rows.begin(), rows.end(), [](const Row& r) { return !r.InBand(); });
    // Offline pays an eighth of the board's whole gold per second: where a worker earns a few
    // gold a second, the whole number it is cut to takes a visible part of its eighth.
    double least = 0.0;
    double most = 0.0;
    for (const Row& r : rows) {
        if (r.measured) {
            least = least == 0.0 ? r.OfflineShare() : std::min(least, r.OfflineShare());
            most = std::max(most, r.OfflineShare());
        }
    }
    std::printf("offline 2 h against 2 h of play: %.3f to %.3f (an eighth is %.3f)\n", least, most,
                kOfflineShare);
    std::printf("%zu pairs, %td with a ratio outside [%.2f, %.2f] or not measured\n", rows.size(),
                bad, kLowest, kHighest);
    return bad == 0 ? 0 : 1;
}
