// The farm land of the current house: which farm places the built blocks have unlocked (by
// house), the farm blocks of the loaded house with their fields and farmers, and the task owner
// of those farmers. A dispatched farmer walks to its block, sows and plants every field in grid
// order, then tends the block (a walk to a random field, then watering or weeding it) for as
// long as it stays; each task's end starts the next. Farmers are assigned to a block by the
// dispatch panel and recalled from it; at house load the farmers of the saved records come back
// to their blocks. A friend's farm land (own flag false) is built at once from the friend's
// shared records and writes nothing into the player's records.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "net/SocialServerData.h"
#include "spots/FarmBlock.h"
#include "spots/WorkPlaces.h"
#include "tasks/ITask.h"
#include "tasks/ITaskManager.h"
#include "world/FarmLandPos.h"

namespace hx {

class FarmField;
class FarmLandScene;

class FarmLand : public WorkPlaces, public ITaskManager {
  public:
    FarmLand();
    ~FarmLand() override;

    bool IsSelf = true;
    std::string FriendPlatformUid;
    float FakeFriendOptProbability = 0.1f;

    // The farm of the loaded house (or the visited friend's), none before its first block.
    static FarmLand* Instance();
    // Unlocks farm place iIndex of the house (iPos: the block's position in the event scene) and,
    // for the loaded house, builds its block.
    static void InitFarmLand(int iHouseId, int iIndex, const glm::vec3& iPos);
    // The event farm land of the loaded house, without blocks yet (iTemplate: the farm land's
    // template name); none when the house is not loaded.
    static FarmLand* LoadEvent(int iHouseId, const FarmLandPos& iPosInfo,
                               const std::string& iTemplate);
    // Event scene: builds block iIndex (farm-land row iBlockId) at the build block's position.
    void AddEventBlock(int iIndex, int iBlockId, const glm::vec3& iPos);
    // A friend's farm at the loaded house's place: every block of the id list at once, from the
    // friend's shared records (entry i for block i); read-only.
    static FarmLand* LoadFriend(int iHouseId, const std::vector<int>& iBlockIds,
                                const std::string& iPlatformUid,
                                std::vector<SnsOperatedRecord> iRecords);
    static bool IsUnlocked(int iHouseId, int iIndex);
    static int UnlockedCount(int iHouseId);
    // Forgets every unlocked place and the farm (house released, tests).
    static void Release();

    // The block of the index, none when it is not built.
    FarmBlock* GetFarmBlockByIndex(int iIndex) const;
    std::vector<FarmBlock*> Blocks() const;
    bool OnLoadCompleted() const { return _loaded; }
    // The shared record of the block index, none past the list.
    const SnsOperatedRecord* StolenRecord(int iIndex) const;

    // The task side: queued tasks register and removed ones go at the start of the next frame.
    void AddTask(std::shared_ptr<ITask> iTask) override;
    void RemoveTask(int iTaskId) override;
    void RemoveAllTasks() override {}
    void OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) override;
    void OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iTaskId) override;
    void OnEachMoveReachedWhenEnterWorkShop(IWorker*, TaskDataBase*, int) override {}
    // One frame: registers and releases the queued tasks and updates the live ones.
    void FrameUpdate();
    std::size_t LiveTaskCount() const { return _tasks.size(); }

    // The farmer's tasks: each false (doing nothing) while the farmer is being released.
    bool TakePosition(SpecialWorker* iFarmer, FarmBlock* iBlock);
    bool MoveToField(SpecialWorker* iFarmer, FarmField* iField, bool iMaintain);
    bool Plough(SpecialWorker* iFarmer, FarmField* iField, bool iMaintain);
    bool Plant(SpecialWorker* iFarmer, FarmField* iField);
    bool Watering(SpecialWorker* iFarmer, FarmField* iField);
    // Tending: with iMove a walk to the field; else a draw r in 0..9998, r mod 100 <= 40 waters,
    // the rest weeds.
    bool Maintain(SpecialWorker* iFarmer, FarmField* iField, bool iMove);
    // The draw Maintain uses (tests make it fixed).
    std::function<int()> Draw;

    // Interrupts the block's farmer and sends it to the field.
    void ConscriptFarmerToWork(int iIndex, FarmField* iField);
    // The tap on a block's harvest mark: the analytics event, then the block's harvest.
    void Harvest(int iIndex);
    // Plant marks (at most one free block offers one on the own island) and harvest marks.
    void RefreshMarks();
    // The house is finished: every mark hides for good.
    void OnBuildingFinished();

    // --- A friend's farm land ---
    // Steals from every block (FarmBlock::TrySteal); iDone gets the sum of the gold taken, "0"
    // for none, once every steal is answered.
    void TrySteal(spot_util::StolenCallback iDone);
    // Waters the friend's farm, once a day: refused, with nothing paid, recorded or sent, as
    // AlreadyOperated (watered today), OverTime (the day's waterings used up) or NoTarget (the
    // own farm, no block or no shared farm record); the caller shows the tip of the status.
    // Otherwise the watering is recorded once in the day's history, every block shows its
    // kettle, the watering is sent once, and once the server took it (at once for a bot) every
    // block pays its water gain; one the server refuses pays nothing and shows why. CanOperate.
    SnsOptStatus TryWater();

  protected:
    WorkPlace* MakePlace(engine::GameObject& iObject) override;
    const char* PlaceName() const override { return "FarmBlock"; }
    engine::GameObject* MakeRoot(DogHouseController& iHouse) override;
    void OnAssigned(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) override;
    void RecallAt(WorkPlace& iPlace, int iGuestId, std::function<void()> iDone) override;
    bool WritesPlayerRecords() const override { return IsSelf; }

  private:
    // Builds the block of the index at the placement (its record from the house's harvest
    // record on the own farm, from the shared record on a friend's).
    FarmBlock* BuildBlock(DogHouseController& iHouse, int iIndex, int iId,
                          const FarmBlockPosInfo& iPlacement);
    std::shared_ptr<UFarmBlockData> CreateUFarmBlockData(int iIndex);
    // Builds the block, brings its saved farmer back and refreshes the marks.
    void AddBlockAt(DogHouseController& iHouse, int iIndex, int iId,
                    const FarmBlockPosInfo& iPlacement);
    // The index of the block the farmer works, -1 for none.
    int BlockIndexOf(const SpecialWorker* iFarmer) const;
    bool StartTask(SpecialWorker* iFarmer, std::shared_ptr<ITask> iTask, const char* iFailure);
    void NextAfterMove(SpecialWorker* iFarmer, int iBlockIndex, FarmField* iField);
    void After(float iSeconds, std::function<void()> iAction);

    std::vector<int> _blockIds;
    FarmLandPos _posInfo;
    std::vector<SnsOperatedRecord> _stolenRecords;
    std::map<int, std::shared_ptr<ITask>> _tasks;
    std::deque<std::shared_ptr<ITask>> _addQueue;
    std::deque<int> _removeQueue;
    bool _loaded = false;
    bool _allTaskStoped = true;
    bool _buildingCompleted = false;
    engine::Handle<engine::Component> _scene;

    static inline std::map<int, std::set<int>> unlocked_;
    static inline std::unique_ptr<FarmLand> instance_;
};

}  // namespace hx
