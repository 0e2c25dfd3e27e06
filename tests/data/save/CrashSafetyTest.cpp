// A save-all killed at any moment leaves the complete old or the complete new save: a child
// process saves generation after generation and is killed with SIGKILL at varied moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveTestSupport.h"

namespace hx::test {
namespace {

// Kills a saving child process at random moments and checks that the nine stored records all come
// from one save. Mark writes one number, the generation, into each record, and StoredGenerations
// reads the numbers back from storage, not from the game data in memory, so a mixed save shows as
// unequal numbers. The parent closes its store before each fork and reopens it once the child has
// ended.
class CrashSafety : public SaveFixture {
  protected:
    // Marks every one of the nine records with the generation.
    void Mark(int gen) {
        // The at() calls need existing entries, so the data must be loaded before the first Mark.
        GameData& d = Data();
        d.playerInfo.Photo = "g" + std::to_string(gen);
        d.otherInfo.NormalChestCount = gen;
        d.islandInfo.houseInfoList.at(0).LastEarnedTime(gen);
        d.warPlatform().unitInfoList.at(0).SpiritCount = gen;
        d.shopInfo()->unitInfoList.at(0).Count = gen;
        d.specialGuestInfo.guestInfoDict.at(5001).Shard(gen);
        d.exploreDataInfo.RecoverTicketTime(gen);
        // Sized to one entry here, so the index below is valid even when the list was empty.
        d.resourceStationDataInfo.ResourceStationDataList.resize(1);
        d.resourceStationDataInfo.ResourceStationDataList[0].Floor = gen;
        GuideManager::Instance().GuideInfo.GuideCurrentModule = "g" + std::to_string(gen);
    }
    // The generation of each stored record, read as stored.
    std::vector<int> StoredGenerations() {
        // A missing record counts as -1, which no generation uses, so it can't pass for a saved
        // one.
        std::vector<int> gens;
        auto player = StorageUtil::GetObj<PlayerDataInfo>("PlayerDataInfo");
        gens.push_back(player ? std::stoi(player->Photo.substr(1)) : -1);
        auto other = StorageUtil::GetObj<OtherDataInfo>("OtherDataInfo");
        gens.push_back(other ? other->NormalChestCount : -1);
        auto island = StorageUtil::GetObj<IslandInfo>("IslandInfo");
        gens.push_back(island ? island->houseInfoList.at(0).LastEarnedTime() : -1);
        auto board = StorageUtil::GetObj<WarPlatformInfo>("WarPlatformInfo");
        gens.push_back(board ? board->unitInfoList.at(0).SpiritCount : -1);
        auto shop = StorageUtil::GetObj<ShopInfo>("ShopInfo");
        gens.push_back(shop ? shop->unitInfoList.at(0).Count : -1);
        auto guests = StorageUtil::GetObj<SpecialGuestInfo>("SpecialGuestInfo");
        gens.push_back(guests ? guests->guestInfoDict.at(5001).Shard() : -1);
        auto explore = StorageUtil::GetObj<ExploreDataInfo>("ExploreDataInfo");
        gens.push_back(explore ? explore->RecoverTicketTime() : -1);
        auto stations = StorageUtil::GetObj<ResourceStationDataInfo>("ResourceStationDataInfo");
        gens.push_back(stations ? stations->ResourceStationDataList.at(0).Floor : -1);
        auto guide = StorageUtil::GetObj<GuideInfo>("GuideInfo");
        gens.push_back(guide ? std::stoi(guide->GuideCurrentModule.substr(1)) : -1);
        return gens;
    }
};

TEST_F(CrashSafety, KilledSaveAllLeavesOldOrNewState) {
    Data().UnserializeData();
    Mark(0);
    // Gives the first child a complete save to overwrite; a kill before its first save then leaves
    // generation 0, not -1.
    ASSERT_TRUE(Data().SavePlayerDataInfo());
    std::mt19937 rng(99);
    int last = 0;
    int advanced = 0;
    constexpr int kRuns = 60;
    for (int run = 0; run < kRuns; ++run) {
        // Detached first, so StorageUtil doesn't keep a pointer to the destroyed store.
        StorageUtil::SetStore(nullptr);
        store_.reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::KeyValueStore store(dir_);
            StorageUtil::SetStore(&store);
            for (int gen = last + 1; gen < last + 100000; ++gen) {
                Mark(gen);
                Data().SavePlayerDataInfo();
            }
            // Ends the child here, without running the rest of the test or the exit handlers
            // copied from the parent.
            _exit(0);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it can't still be writing when the store
        // is reopened.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        OpenStore();
        ASSERT_TRUE(store_->IsOpen());
        const std::vector<int> gens = StoredGenerations();
        for (int g : gens) {
            ASSERT_EQ(g, gens[0]) << "run " << run << ": records from different saves";
        }
        // An early kill may leave the generation at last, but a finished save must never be lost.
        ASSERT_GE(gens[0], last);
        advanced += gens[0] > last ? 1 : 0;
        last = gens[0];
        // Continue from the stored state, as the next start would.
        GameDataManager::ResetInstance();
        // The child's marks never reach the parent's memory, and the guide record lives outside
        // GameData, so both singletons are reset before the load.
        GuideManager::ResetInstance();
        Data().UnserializeData();
        Mark(last);
    }
    // Fails if every child died before completing a save, when the checks above would prove
    // nothing.
    EXPECT_GT(advanced, 0);
}

}  // namespace
}  // namespace hx::test
