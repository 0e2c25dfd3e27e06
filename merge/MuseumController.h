// The museum's rules that no panel owns: whether the museum is open, the random collection draw,
// the level step of a collection (activation from level 0, level up above it) and the
// new-collection check behind the HUD button's red dot.
#pragma once

#include <optional>

#include "data/save/RewardDropInfo.h"

namespace hx {

class CollectionData;

class MuseumController {
  public:
    // The chest type whose rows the random collection draw picks from.
    static constexpr int kCollectionChestType = 4;

    // True from start-up; the HUD shows its museum button only while it is.
    static bool IsOpened;

    // A random collection reward from the collection chest rows (added at once by the piece
    // gain with iAutoAdd); nothing while the museum is closed or when the drawn row has no
    // collection.
    static std::optional<RewardDropInfo> GenerateCollection(bool iAutoAdd);

    // One level step of the collection: spends the current level's cost, raises the level,
    // rebuilds the buff totals at once and logs "collection_levelup". Refused (false, an error
    // line) without a saved record, at the top level or while fewer pieces than the cost are
    // held.
    static bool LevelStep(const CollectionData& iData);

    // True when any saved collection is unlocked and new.
    static bool HasNewCollection();
};

}  // namespace hx
