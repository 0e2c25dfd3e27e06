// A fishing point of a house's fishery: a chair at the water with its sit anchor, a fish basket
// that rocks after a catch, and the one fisher who sits there. The fish (the crops row of the
// fisher's RelevantID, produce type 1) grows through its stages from the begin time of the
// point's harvest record; from Maturity on the harvest mark collects it (own point) or steals
// from it (a friend's point). The fish mark invites the player to send a fisher.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "data/config/EntityData_CropsCfg.h"
#include "data/config/EntityData_FishingSpotCfg.h"
#include "data/save/HarvestPointUnit.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "spots/Crop.h"
#include "spots/SpotUtil.h"
#include "spots/WorkPlace.h"

namespace hx {

struct SnsOperatedRecord;
class HarvestPointsInfo;
class FishPoint;
class TouchBoard3D;

// What a point knows of its owner and its record: own or a friend's, the harvest record (the
// saved one, or one built from the game server's shared record), the friend's uid and how often
// friends stole from it.
class UFishPointData : public ClassExtension {
  public:
    bool IsSelf = true;
    std::optional<HarvestPointUnit> HarvestInfo;
    std::string PlatformUid;
    int StolenCount = 0;

    void Init(bool iIsSelf, const HarvestPointUnit* iRecord);
    // The record becomes the one of the shared record (its guest, the guest row's fish, its
    // start time); the uid is kept when given; the stolen count is the record's (never below 0).
    void ApplyServerData(int iIndex, const std::string& iPlatformUid,
                         const SnsOperatedRecord* iRecord);
    // Seconds since the record's begin time, 0 without a record.
    std::int64_t GetFishingDeltaTime() const;
};

using OnFishMatured = std::function<void(GrowthStage, FishPoint*, const EntityData_CropsCfg*)>;

class FishPoint : public WorkPlace {
  public:
    static constexpr const char* kBundle = "fishery_prefab";
    static constexpr const char* kTemplate = "FishPoint";

    // The point's anchor object: the point itself (the marks hang under it).
    engine::Transform* Root() { return GetTransform(); }
    engine::Handle<engine::GameObject> Chair;
    engine::Handle<engine::GameObject> SitPos;
    engine::Handle<engine::GameObject> YuLou;
    engine::Handle<engine::GameObject> FaceDestDir;
    engine::Handle<engine::GameObject> FisherBornPosTrans;

    std::shared_ptr<EntityData_CropsCfg> FishData;
    std::shared_ptr<EntityData_FishingSpotCfg> SData;
    std::shared_ptr<UFishPointData> UData;
    GrowthStage Stage = GrowthStage::None;
    bool StartHarvest = false;
    bool IsStartFishing = false;
    bool BuildingCompleted = false;

    // The fishing-spot row id, -1 without a row.
    int ID() const { return SData != nullptr ? SData->ID : -1; }

    // Sets up a point made by the fishery: its row, data, house and index; binds the anchors of
    // the "FishPoint" model under it (made from the template); makes its marks.
    void InitByData(int iHouseId, std::shared_ptr<EntityData_FishingSpotCfg> iRow,
                    std::shared_ptr<UFishPointData> iData, int iIndex, OnFishMatured iOnMatured);

    // The fisher working here; setting one takes its fish row and icon, clearing hides the
    // harvest mark; either way the fishery's marks are refreshed.
    SpecialWorker* Fisher() const { return Worker(); }
    void Fisher(SpecialWorker* iFisher);
    void Enter(SpecialWorker* iFisher) { Fisher(iFisher); }

    // Shows or hides the harvest mark (a friend's point decides by the steal check); the
    // resulting visibility.
    bool ShowHarvestMark(bool iVisible);
    // Shows or hides the fish mark (never once the house is finished or with a fisher here;
    // always in the event scene); the resulting visibility.
    bool ShowFishMark(bool iVisible);
    bool HarvestMarkVisible() const { return _harvestMarkVisible; }
    bool FishMarkVisible() const { return _fishMarkVisible; }
    engine::GameObject* FishMark() const { return _fishMark.Get(); }
    TouchBoard3D* HarvestMark() const;

    // The fisher sits down: fishing starts, the point's record is saved (a record holding this
    // fish already keeps its begin time).
    void StartFish();
    // The catch has landed: pays the record's ripe harvest (gold and material, after the friends'
    // share the record takes off) and restarts it; "OnHarvestFish" only when something was paid.
    void HarvestFish();
    // Pays and empties the record, interrupts the fisher's task and frees the point once the task
    // has stopped; then the callback, with the fisher the point had.
    void Recall(std::function<void(SpecialWorker*)> iOnDone);
    void ResetIconByWorker(SpecialWorker* iFisher);
    // Plays the basket's animation from its start; false when the basket has none.
    bool RockYuLou();
    // A friend's point: steals the gain (at most once a day per point) in the order check,
    // record (and send), then pay once the server took it (at once for a bot); a refused steal
    // or one taking nothing (the tip NothingSteal) pays and raises nothing. iDone gets the gold
    // stolen, "0" when nothing (or material) was taken.
    void TrySteal(spot_util::StolenCallback iDone = nullptr);
    // The tap of the own harvest mark: the catch starts when the fish is harvestable and the
    // fisher fishes (one catch per ripe fish).
    void OnCollect();
    // The tap of the steal mark: the steal, then the reward popup showing the gold.
    void OnStealByMark();
    // Opens the dispatch panel for fishers at this point.
    void OpenDispatch() const;
    void StartRelease();
    bool Released() const { return _released; }
    bool IsHarvestable() const {
        return Stage == GrowthStage::Maturity || Stage == GrowthStage::Ripening;
    }
    glm::vec3 GetMarkPos() const;
    glm::vec3 SitPosition() const { return _sitPos; }
    HarvestPointsInfo* HarvestInfo() const;

    // The stage of a fish started at iBeginTime: by the fish row's Growth, Maturity and Ripening
    // times; oSeconds the time since. A missing row (logged) gives None.
    static GrowthStage GetFishStage(int iFishId, std::int64_t iBeginTime, std::int64_t& oSeconds);
    // The stage of the house's saved fish record at the index (None without one).
    static GrowthStage GetFishStage(const EntityData_CropsCfg* iFish, int iHouseId, int iIndex);
    // The current stage of this point.
    virtual GrowthStage GetFishStage();

    template <class V>
    void Reflect(V& v) {
        v.Field("Chair", Chair);
        v.Field("SitPos", SitPos);
        v.Field("Yulou", YuLou);
        v.Field("FaceDestDir", FaceDestDir);
        v.Field("FisherBornPosTrans", FisherBornPosTrans);
    }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void CreateMarks();
    void CreateHarvestMark(const std::string& iIcon);
    std::string IconOfFish(int iFishId) const;
    void Save();
    bool GetNewestHarvestInfo(std::string& oGold, int& oMaterial);
    bool GetFriendHarvestInfo(std::string& oGold, int& oMaterial);
    void UpdateHarvestInfo(const std::string& iGold, int iMaterial);
    // The payout shows for one frame; then the stage starts again.
    void EndPayoutNextFrame();
    void HideStealMark();
    // A friend's point: whether the steal rules allow a steal now.
    bool CanFriendSteal() const;

    engine::Handle<engine::GameObject> _fishMark;
    engine::Handle<engine::GameObject> _harvestMark;
    bool _fishMarkVisible = false;
    bool _harvestMarkVisible = false;
    bool _released = false;
    bool _recalling = false;
    glm::vec3 _sitPos{0.0f};
    OnFishMatured _onMatured;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace hx
