// The registry from house id to loaded house scene controller. GetNewestHouse is the one way the
// rest of the game reaches the active house. Entries are weak: a controller whose scene was
// destroyed stays listed and reads as absent.
#pragma once

#include <map>
#include <memory>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"

namespace hx {

class DogHouseController;

class WorldHouseController : public ClassExtension {
  public:
    static WorldHouseController& Instance();
    static void SetInstance(std::unique_ptr<WorldHouseController> iInstance);
    static void ResetInstance();

    // Registers the house and makes it the active one.
    void InitDogHouse(int iKey, DogHouseController* iDogHouse);
    void SetDogHouse(int iKey, DogHouseController* iDogHouse);
    // The active house; -1 resolves to the player's house under construction first.
    DogHouseController* GetNewestHouse();
    DogHouseController* GetDogHouseByKey(int iKey);
    void RemoveDogHouseByKey(int iKey);

    int curHouseId = -1;

  private:
    std::map<int, engine::Handle<DogHouseController>> dogHouseDic;
    static std::unique_ptr<WorldHouseController> instance_;
};

}  // namespace hx
