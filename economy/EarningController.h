// Earnings. For now the museum collection buffs (a sum per buff type, rebuilt by the game data
// at every load and after a collection level-up), the merge board's gold per second and the gold
// paid for one laid brick.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/CollectionBuffType.h"

namespace hx {

enum class PlatformUnitState : int;

class EarningController : public ClassExtension {
  public:
    static EarningController& Instance();
    static void ResetInstance();

    // Removes every museum collection buff.
    void ClearCollectionBuff();
    // Adds a collection buff of that type.
    void AddCollectionBuffByType(int iBuffType, float iValue);
    // The current collection buff of the type (0 when none).
    float GetCollectionBuff(int iBuffType) const;
    float GetCollectionBuff(CollectionBuffType iBuffType) const {
        return GetCollectionBuff(static_cast<int>(iBuffType));
    }

    // Gold per second of the merge-board slots in that state (None: every slot) holding a
    // worker, floored to a whole number; "0" without a board. For now each worker earns its
    // row's Gold times (1 + the manGold collection buff).
    std::string GetPlatformGoldPerSecByState(PlatformUnitState iState) const;
    // Gold paid for one brick of the block (decimal text): the build-step row's BrickPrice; for
    // rows above STEP_START_ID capped at max(1, floor(2 x board gold per second / the block's
    // bricks)); times (1 + the goldPerBuild collection buff), floored.
    std::string GetGoldPerBrick(int buildIndex) const;
    // Gold per second of one worker of the item id: its row's Gold times (1 + the manGold
    // collection buff); 0 for an unknown id.
    double CalculateGoldPerSecPerWorkById(int iId) const;
    // Gold one delivery of that worker pays: its gold per second times its LoadingSpeed,
    // floored ("0" for an unknown id).
    std::string CalculateGoldPerWorkById(int iId) const;

  private:
    std::map<int, float> _collectionBuffs;
    static std::unique_ptr<EarningController> instance_;
};

}  // namespace hx
