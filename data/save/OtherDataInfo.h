// The miscellaneous record, stored under "OtherDataInfo": chests and shard offers, first-time
// flags, unlock badges, the current and highest island, shares, ad strategy, tasks, and the
// drop-box timer, which belongs to the running event while the event scene runs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/CollectionPkg.h"
#include "data/save/NoAdStrategyData.h"
#include "data/save/RewardDropInfo.h"
#include "data/save/TaskData.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class OtherDataInfo : public ClassExtension {
  public:
    std::string _storageKey = "OtherDataInfo";
    int NormalChestCount = 3;
    int NormalChestWaitTime = 0;
    int FragmentRefreshTime = 0;
    int FragmentRefreshCount = 0;
    std::vector<RewardDropInfo> FragmentLists;
    std::optional<CollectionPkg> ColletionPkg;
    bool FirstClickItemShopBtn = true;
    bool FirstOpenNormalChest = true;
    bool FirstOpenRareChest = true;
    bool FirstOpenProp = true;
    std::map<int, bool> OrnamentsDic;
    int UnlockFriendClick = 0;
    int UnlockExploreClick = 0;
    int UnlockMuseumClick = 0;
    bool GuideClickFriend = true;
    int IslandId = 0;
    int MaxIslandId = 0;
    std::vector<int> ShareHouseList;
    std::vector<int> ShareGuestList;
    std::map<int, hx::NoAdStrategyData> NoAdStrategyData;
    std::map<int, TaskData> TaskInfo;
    bool IsStoolFriend = false;

    // Routed: the running event's values in the event scene (0 and a logged error when its
    // record is missing, writes then lost), the record's own values outside it.
    float DropBoxCD() const;
    void DropBoxCD(float v);
    int DropBoxCount() const;
    void DropBoxCount(int v);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(NormalChestCount);
        HX_FIELD(NormalChestWaitTime);
        HX_FIELD(FragmentRefreshTime);
        HX_FIELD(FragmentRefreshCount);
        HX_FIELD(FragmentLists);
        HX_FIELD(ColletionPkg);
        HX_FIELD(FirstClickItemShopBtn);
        HX_FIELD(FirstOpenNormalChest);
        HX_FIELD(FirstOpenRareChest);
        HX_FIELD(FirstOpenProp);
        HX_FIELD(OrnamentsDic);
        HX_FIELD(UnlockFriendClick);
        HX_FIELD(UnlockExploreClick);
        HX_FIELD(UnlockMuseumClick);
        HX_FIELD(GuideClickFriend);
        HX_FIELD(IslandId);
        HX_FIELD(MaxIslandId);
        HX_FIELD(ShareHouseList);
        HX_FIELD(ShareGuestList);
        HX_FIELD(NoAdStrategyData);
        HX_FIELD(TaskInfo);
        HX_FIELD(IsStoolFriend);
        // Reading always sets the record's own values.
        v.Property(
            "DropBoxCD", [this] { return DropBoxCD(); }, [this](float x) { _dropBoxCD = x; });
        v.Property(
            "DropBoxCount", [this] { return DropBoxCount(); },
            [this](int x) { _dropBoxCount = x; });
    }

  private:
    float _dropBoxCD = 0.0f;
    int _dropBoxCount = 1;
};

}  // namespace hx
