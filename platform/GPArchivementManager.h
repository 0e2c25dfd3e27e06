// Platform achievements: listens to the game's events and unlocks the first row of the
// achievement table ("GoogleBoard") whose kind, object and count match, through the platform's
// game service. Kinds: 0 the highest worker item reached, 1 a new special guest, 2 a finished
// building, 3 the accumulated gold, 4 the brick resources, 5 to 7 a farm, fish or tour harvest.
// Counts are compared as texts, exactly (a gold of 1001 does not reach a target of 1000); a
// row whose count is no number never matches a count. A matching row is unlocked again every
// time its event comes.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace hx {

enum class GPArchivementType : int {
    MaxItem = 0,
    SpecialGuest = 1,
    FinishBuilding = 2,
    Gold = 3,
    Resource = 4,
    HarvestFarm = 5,
    HarvestFish = 6,
    HarvestTour = 7,
};

// One achievement as the table describes it.
struct GPArchivementData {
    std::string id;
    int type = -1;
    int objectId = 0;
    std::string countNumber;
};

class GPArchivementManager {
  public:
    static GPArchivementManager& Instance();
    // Drops the instance and its listeners (tests); at the end of the process the bus may be
    // gone first, so the instance leaves its listeners alone then.
    static void ResetInstance();

    // Makes sure the manager and its listeners exist.
    static void Init();
    void unlockAchievement(int iAchieveType, int iObjectId,
                           const std::optional<std::string>& iCountNumber = std::nullopt);
    // The first matching row's id; nothing when none matches.
    static std::optional<std::string> getArchievementId(
        int iAchieveType, int iObjectId, const std::optional<std::string>& iCountNumber);

    GPArchivementManager();

  private:
    void Listen();
    static std::unique_ptr<GPArchivementManager> instance_;
};

}  // namespace hx
