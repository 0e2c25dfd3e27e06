// Earnings. For now the museum collection buffs: a sum per buff type, rebuilt by the game data
// at every load and after a collection level-up.
#pragma once

#include <map>
#include <memory>

#include "core/ClassExtension.h"

namespace hx {

// Collection buff types that the game data reads.
enum class CollectionBuffType : int { reduceBuild = 9 };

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

  private:
    std::map<int, float> _collectionBuffs;
    static std::unique_ptr<EarningController> instance_;
};

}  // namespace hx
