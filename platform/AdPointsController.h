// The one-shot ad guide points: the first time the player reaches certain ad-related moments the
// game points at an ad button, unlocks a feature or raises a tutorial condition. Each point
// acts once per player; the done points are kept in the player record (AdPointArchive).
#pragma once

#include <memory>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/AdArchiveInfo.h"

namespace hx {

enum class EAdPointType : int {
    None = 0,
    Offline = 1,
    AirDrop = 2,
    Accelerate = 3,
    AccelerateClick = 4,
    MergeShop = 5,
    SuperBuilder = 6,
    GoldenBox = 7,
    BoxShop = 8,
    BoxShopClick = 9,
    BoxOpened = 10,
    ResDrop = 11
};

class AdPointsController : public ClassExtension {
  public:
    static AdPointsController& Instance();
    static void SetInstance(std::unique_ptr<AdPointsController> iInstance);
    static void ResetInstance();

    // Runs the point's action and marks it done; nothing when it is done already.
    void TriggerAdPoint(EAdPointType iType);
    bool IsPointActivated(EAdPointType iType) const;
    // Marks the point done (a new entry when the record has none).
    void SavePoint(EAdPointType iType);
    static AdArchiveInfo* GetAdPointArchive(std::vector<AdArchiveInfo>& iList, EAdPointType iType);

  private:
    static std::unique_ptr<AdPointsController> instance_;
};

}  // namespace hx
