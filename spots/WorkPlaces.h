// What a farm land and a fishery share: the work places of the current house by index, the
// assignment of a special worker to one of them (the requested place, else the first free one,
// each place holding one worker), its saved harvest record, and the recall that ends the work
// on a later frame, pays what the place had accrued and hands the worker to the caller.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "data/save/HarvestType.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "spots/WorkPlace.h"

namespace hx {

class DogHouseController;
class SpecialWorker;

class WorkPlaces : public ClassExtension {
  public:
    using RecallCallback = std::function<void(SpecialWorker*, int)>;

    WorkPlaces(WorkerType iKind, HarvestType iHarvest);
    ~WorkPlaces() override;

    // The farm land (farmers) or the fishery (fishers) that exists now; none for other kinds.
    static WorkPlaces* Current(WorkerType iKind);

    int HouseId = -1;

    // The place of the index, none when it is not built.
    WorkPlace* PlaceAt(int iIndex) const;
    // The indexes of the places built so far, ascending.
    std::vector<int> PlaceIndexes() const;
    bool Empty() const { return _places.empty(); }
    // The place for an assignment: the requested one, or when another guest works it the first
    // place that is free or worked by the same guest; none (logged) when there is none.
    WorkPlace* ChoosePlace(SpecialWorker* iWorker, int iIndex);
    // Puts the worker on a place and starts its work there; with iSave (a new assignment) the
    // worker moves to the chosen place's birth point when it differs and the house's harvest
    // record names the guest from now. The place's index, or -1 when no place is free.
    int StartAssignment(SpecialWorker* iWorker, int iIndex, bool iSave);
    // When the guest's worker of this kind is alive, ends its work on a later frame: pays what
    // its place had accrued, clears the place's harvest record, frees the place and calls the
    // handler with the worker and -1. Nothing for a guest without a live worker, or while a
    // recall of that guest is still running.
    void StartRecall(int iGuestId, RecallCallback iOnCompleted);
    bool IsRecalling(int iGuestId) const { return _recalling.count(iGuestId) != 0; }
    // Re-creates the walking worker of each guest whose saved record works a place of this house
    // (on the next frame, once the worker factory is set up for the house). Nothing on a friend's
    // places.
    void CreateWorkers();

  protected:
    // Adds the place of the index under the house (at the world position, its worker born at
    // iBornPos); the existing one when it is already built.
    WorkPlace* AddPlace(DogHouseController& iHouse, int iIndex, const glm::vec3& iPos,
                        const glm::vec3& iBornPos);
    // Re-creates the walking worker of the guest saved at the place (see CreateWorkers).
    void CreateWorker(WorkPlace& iPlace);
    virtual WorkPlace* MakePlace(engine::GameObject& iObject) = 0;
    // The parent of the place objects, made under the house with the first place.
    virtual engine::GameObject* MakeRoot(DogHouseController& iHouse);
    // The worker's work at the place begins (after the place took it and, with iSave, the
    // harvest record names it). By default it stands at the place's birth point.
    virtual void OnAssigned(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave);
    // The chosen place is not the requested one: the worker goes to the chosen place's birth
    // point. By default only on a new assignment (iSave) of the player's own places.
    virtual void MoveToChosenPlace(SpecialWorker& iWorker, WorkPlace& iPlace, bool iSave);
    // Ends the guest's work at the place on this or a later frame: pays what the place had
    // accrued, clears its harvest record and frees it, then calls iDone. By default all at once.
    virtual void RecallAt(WorkPlace& iPlace, int iGuestId, std::function<void()> iDone);
    // False for a visited friend's places, which write nothing into the player's records.
    virtual bool WritesPlayerRecords() const { return true; }
    // The root made by MakeRoot, none before the first place.
    engine::GameObject* Root() const { return _root.Get(); }
    HarvestType Harvest() const { return _harvest; }
    virtual const char* PlaceName() const = 0;
    // Expires with this object: delayed calls and task handlers of the farm and the fishery
    // check it to know that their owner has gone.
    std::weak_ptr<int> Alive() const { return _alive; }

  private:
    SpecialWorker* LiveWorkerOf(int iGuestId) const;
    // The guest whose worker CreateWorker makes for the place, -1 for none (or one alive).
    int SavedGuestOf(const WorkPlace& iPlace) const;

    WorkerType _kind;
    HarvestType _harvest;
    engine::Handle<engine::GameObject> _root;
    std::map<int, engine::Handle<engine::Component>> _places;
    std::set<int> _recalling;
    // Expires with this object, so calls delayed to a later frame know it has gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace hx
