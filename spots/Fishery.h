// The fishery of a house: its fishing points (by index), the fishers who work them and the task
// chain that drives each fisher (walk to the chair, sit and fish, land the catch, sit again).
// One exists at a time: the player's own (its points added as the house's fishing blocks are
// built), a visited friend's (read-only, stealable, writing nothing into the player's records),
// or the timed event's (built point by point). The dispatch panel assigns and recalls fishers;
// the fishery decides which marks show over which points.
#pragma once

#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "net/SocialServerData.h"
#include "spots/FishPoint.h"
#include "spots/WorkPlaces.h"
#include "tasks/ITaskManager.h"
#include "tasks/TaskDataBase.h"
#include "world/FarmLandPos.h"

namespace hx {

class ITask;

// The walk of a fisher to its point's chair.
class FisherMoveTaskData : public MoveTaskDataBase {
  public:
    int FishPointIndex = -1;
    engine::Handle<engine::Component> FishPoint;
};

// The fisher sits down at its point.
class FisherSitTaskData : public SitTaskDataBase {
  public:
    engine::Handle<engine::Component> FishPoint;
};

class Fishery : public WorkPlaces, public ITaskManager {
  public:
    static constexpr const char* kBundle = "fishery_prefab";
    static constexpr const char* kTemplate = "Fishery";

    Fishery() : WorkPlaces(WorkerType::Fisher, HarvestType::Fish) {}
    ~Fishery() override;

    // The fishery that exists now, none before one is loaded.
    static Fishery* Instance();
    // The house scene's call for a built fishing block: on an island the first loads the own
    // fishery, later ones add their point; in the event scene the points come one by one at the
    // blocks' placement.
    static void InitFishery(int iHouseId, int iIndex, const glm::vec3& iPos,
                            const glm::quat& iRotation);
    static bool IsUnlocked(int iHouseId, int iIndex);
    // Releases the fishery (house released, tests): its points and tasks go.
    static void Release();

    // Makes the fishery of the loaded house iHouseId from the template, with a point for every
    // id above 0 of iPointIds (index = position in the list); a friend's (not iIsSelf) reads its
    // points from the shared records and the uid. None (logged) on failure.
    static Fishery* Load(int iHouseId, const FisheryPosInfo& iPosInfo,
                         const std::vector<int>& iPointIds, bool iIsSelf,
                         const std::string& iPlatformUid,
                         const std::vector<SnsOperatedRecord>* iStolenRecords,
                         const std::string& iTemplate);
    // Own fishery: adds the point of a newly built block.
    void Refresh(int iIndex, int iPointId, const std::vector<SnsOperatedRecord>* iStolenRecords);
    // The event fishery, without points yet.
    static Fishery* LoadEvent(int iHouseId, const FisheryPosInfo& iPosInfo,
                              const std::string& iTemplate);
    void AddEventPoint(int iIndex, int iPointId, const glm::vec3& iPos, const glm::quat& iRot);

    // The point of the index, none when it is not built.
    FishPoint* GetFishPoint(int iIndex) const;
    // The indexes of the built points.
    std::vector<int> FishPointIds() const { return PlaceIndexes(); }
    // The fishing-spot row id of each point index (0 where the house has none).
    const std::vector<int>& PointRowIds() const { return _pointIds; }
    bool IsSelf = true;
    const std::string& PlatformUid() const { return _platformUid; }
    bool OnLoadCompleted() const { return _loaded; }
    bool IsAllPointsReleased() const;

    // Assignment, recall and re-creation are the work places' (StartAssignment, StartRecall,
    // IsRecalling, CreateWorkers): an assigned fisher shows up, waits a moment, then walks to
    // the chair, sits and fishes; a recalled one has its point pay what it accrued and free it.

    // Starts the fisher's catch at the point; false when it cannot start.
    bool FishEnd(SpecialWorker* iFisher, FishPoint* iPoint);
    bool Harvest(SpecialWorker* iFisher, FishPoint* iPoint) { return FishEnd(iFisher, iPoint); }
    void EnterPoint(FishPoint* iPoint, SpecialWorker* iFisher);
    // Shows the harvest marks of harvestable points and the fish mark on the first free point
    // (and after each harvestable one); in the event scene on every free point; never on a
    // friend's fishery.
    void RefreshMarks();
    // A friend's fishery: steals from every point (FishPoint::TrySteal); iDone gets the sum of
    // the gold taken, "0" for none, once every steal is answered.
    void TrySteal(spot_util::StolenCallback iDone);

    // Task owner of the fishers' tasks.
    void AddTask(std::shared_ptr<ITask> iTask) override;
    void RemoveTask(int iTaskId) override;
    void RemoveAllTasks() override {}
    void OnTaskStart(IWorker* iWorker, TaskDataBase* iData, int iTaskId) override;
    void OnTaskCompleted(IWorker* iWorker, TaskDataBase* iData, int iId) override;
    void OnEachMoveReachedWhenEnterWorkShop(IWorker*, TaskDataBase*, int) override {}
    // The frame's work: queued tasks are taken in and removed, running ones updated.
    void Tick();
    std::size_t TaskCount() const { return _tasks.size(); }

  protected:
    WorkPlace* MakePlace(engine::GameObject& iObject) override;
    const char* PlaceName() const override { return "FishPoint"; }
    // The points hang under the fishery object's "Root".
    engine::GameObject* MakeRoot(DogHouseController& iHouse) override;
    void OnAssigned(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) override;
    // A fisher re-created for a point another fisher took goes to the chosen point too (in the
    // event scene at its foot height).
    void MoveToChosenPlace(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave) override;
    void RecallAt(WorkPlace& iPlace, int iGuestId, std::function<void()> iDone) override;
    bool WritesPlayerRecords() const override { return IsSelf; }

  private:
    FishPoint* CreateFishPoint(DogHouseController& iHouse, const FishPointPosInfo& iPos,
                               std::shared_ptr<UFishPointData> iData, int iPointId, int iIndex);
    std::shared_ptr<UFishPointData> CreateUFishPointData(int iIndex, HarvestPointUnit* iRecord);
    // The point's fisher: the own guest saved there comes back; a friend's from its record.
    void CreateFisher(FishPoint& iPoint);
    bool TakePosition(SpecialWorker* iFisher, FishPoint* iPoint);
    bool Sit(SpecialWorker* iFisher, FishPoint* iPoint);
    bool StartTask(SpecialWorker* iFisher, const std::shared_ptr<ITask>& iTask);
    void OnBuildingFinished();
    void MakeFisheryObject(DogHouseController& iHouse, const std::string& iTemplate);
    // Releases the fishery that exists now (its points, tasks and object).
    static void DropInstance();

    std::vector<int> _pointIds;
    FisheryPosInfo _posInfo;
    std::string _platformUid;
    std::vector<SnsOperatedRecord> _stolenRecords;
    std::map<int, std::shared_ptr<ITask>> _tasks;
    std::queue<int> _removeQueue;
    std::queue<std::shared_ptr<ITask>> _addQueue;
    bool _loaded = false;
    engine::Handle<engine::GameObject> _object;

    static inline std::map<int, std::set<int>> unlocked_;
    static inline std::unique_ptr<Fishery> instance_;
};

}  // namespace hx
