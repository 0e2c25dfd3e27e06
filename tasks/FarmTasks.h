// The tasks of farmers and fishers: watering a field, ploughing and weeding or sowing it,
// planting its crop (the model of the crop's current stage, loaded asynchronously), and landing
// a catch. Each hands one action to the worker and ends when the worker reports it done; the
// farm and the fishery create and chain them.
#pragma once

#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "tasks/TaskBase.h"
#include "tasks/TaskDataBase.h"

namespace hx {

class FarmBlock;
class FarmField;
class FishPoint;

// A weak reference to a farm or fishery component: the field or point may go with its scene
// while a task still holds the record.
template <class T>
class SpotRef {
  public:
    SpotRef() = default;
    SpotRef(T* iSpot) : _handle(iSpot) {}  // NOLINT: a record is filled from a plain pointer
    T* Get() const { return dynamic_cast<T*>(_handle.Get()); }

  private:
    engine::Handle<engine::Component> _handle;
};

// A farmer's walk to a field of its block (to take its place, or to the next field to work).
class FarmerMoveTaskData : public MoveTaskDataBase {
  public:
    int BlockIndex = -1;
    SpotRef<FarmField> Field;
    bool Maintain = false;
};

class WateringTaskData : public TaskDataBase {
  public:
    int BlockIndex = -1;
    SpotRef<FarmField> Field;
};

class WateringTask : public TaskBase<WateringTask, WateringTaskData> {
  public:
    void OnWateringCompleted();

  protected:
    void ExecuteContent() override;
};

class PloughTaskData : public TaskDataBase {
  public:
    int BlockIndex = -1;
    SpotRef<FarmField> Field;
    bool Maintain = false;
    bool IsSowing = false;
};

// Sows at the field's centre when IsSowing, else ploughs and weeds.
class PloughTask : public TaskBase<PloughTask, PloughTaskData> {
  public:
    void OnCompleted();
    using TaskBase::OnCompleted;

  protected:
    void ExecuteContent() override;
};

class PlantTaskData : public TaskDataBase {
  public:
    int HouseId = -1;
    SpotRef<FarmBlock> Block;
    SpotRef<FarmField> Field;
    int CropId = 0;
};

// Loads the model of the stage the field's crop has reached, binds it to the field and plants
// it, then ends. A failed plant logs its error and still ends the task, so that the farmer goes
// on; a load that arrives after the task was interrupted or its worker gone plants nothing.
class PlantTask : public TaskBase<PlantTask, PlantTaskData> {
  public:
    ~PlantTask() override;
    void Interrupt() override;
    void Release() override;

  protected:
    void ExecuteContent() override;

  private:
    void OnModelLoaded(bool iOk, const engine::AssetPtr& iAsset, int iRowId);
    void Fail(const char* iMessage, int iRowId);
    void DropLoader();

    std::unique_ptr<engine::AssetLoader> assetLoader;
};

class FishEndTaskData : public TaskDataBase {
  public:
    SpotRef<hx::FishPoint> FishPoint;
};

// Lands a catch; at its end the point's basket rocks.
class FishEndTask : public TaskBase<FishEndTask, FishEndTaskData> {
  public:
    void OnCompleted();
    using TaskBase::OnCompleted;

  protected:
    void ExecuteContent() override;
};

}  // namespace hx
