// A farm block: one plot of the farm land, a grid of fields (its farm land row's `Size`, width by
// length, of the row's field template) worked by at most one farmer. It follows its crops'
// growth stage, shows the plant mark (a free block offering a farmer) and the harvest mark (from
// maturity on), pays the harvest when the player taps the mark, pays the final harvest and
// frees itself when its farmer is recalled, and writes itself into the house's harvest record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/LoggingBehaviour.h"
#include "data/config/EntityData_CropsCfg.h"
#include "data/config/EntityData_FarmLandCfg.h"
#include "engine/assets/AssetLoader.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "spots/Crop.h"
#include "spots/SpotUtil.h"
#include "spots/UFarmBlockData.h"
#include "spots/WorkPlace.h"
#include "world/FarmLandPos.h"

namespace hx {

class FarmField;
class TouchBoard3D;

class FarmBlock : public WorkPlace {
  public:
    static constexpr const char* kFieldBundle = "farmland_prefab";

    ~FarmBlock() override;

    std::shared_ptr<EntityData_FarmLandCfg> SData;
    std::shared_ptr<UFarmBlockData> UData;
    int ID = -1;
    glm::vec3 BlockCenterPos{0.0f};
    glm::vec3 MarkCenterPos{0.0f};
    hx::GrowthStage GrowthStage = hx::GrowthStage::None;
    bool BuildingCompleted = false;

    // Builds the block under its object: the fields in grid order (l outer, w inner), the
    // placement, the centre and the marks. Without a row (logged) the block has no field and
    // no mark; a Size of 0 gives no field.
    void Init(const FarmBlockPosInfo& iPlacement, int iHouseId, int iIndex, int iId,
              std::shared_ptr<UFarmBlockData> iData);

    int Width() const;
    int Length() const;
    const std::vector<engine::Handle<engine::Component>>& FieldHandles() const { return _fields; }
    std::vector<FarmField*> Fields() const;
    FarmField* FirstField() const;
    FarmField* GetFiled(int iW, int iL) const;
    int GetFieldIndex(int iW, int iL) const { return iW + iL * Width(); }
    // The crop id of the block's record while some field has a crop, else -1.
    int CropId() const;

    // Where both marks stand: the centre of the fields at the mark height.
    glm::vec3 GetMarkPos() const;
    float GetFarmerBornPosY() const;

    bool IsFieldIdle(const FarmField* iField) const;
    // The first idle field, which the farmer claims; none when no field is idle.
    FarmField* GetIdleField(const SpecialWorker* iFarmer);
    bool IsAllFieldPlanted() const;
    bool IsCropExist() const;
    bool IsIdleFieldExist() const;
    // A random field to tend, another than the current one's cell when the block has several.
    FarmField* GetRandomFieldForMaintain(const FarmField* iCurrent) const;

    // Sets the plant mark (own block); the visibility now in force.
    bool ShowPlantMark(bool iVisible, bool iIgnoreGuide);
    // Sets the harvest mark; the visibility now in force.
    bool ShowHarvestMark(bool iVisible);
    engine::GameObject* PlantMark() const { return _plantMark.Get(); }
    TouchBoard3D* HarvestMark() const;
    bool PlantMarkVisible() const { return _plantMarkVisible; }
    bool HarvestMarkVisible() const { return _harvestMarkVisible; }
    bool IsHarvesting() const { return _startHarvest; }

    // The farmer of a saved record comes back (made when it is not alive, then assigned without
    // saving).
    void CreateFarmer();
    // The growth report of one crop: a stage change swaps the model and refreshes the marks.
    void OnCropMatured(hx::GrowthStage iStage, FarmField* iField,
                       const std::shared_ptr<EntityData_CropsCfg>& iRow);
    hx::GrowthStage LastReportedStage() const { return GrowthStage; }
    void Plant(FarmField* iField, Crop* iCrop, float iOffsetY, float iScale);
    void ResetGrowthStage();
    void ResetIconByWorker(const SpecialWorker* iFarmer);

    // The tap on the own harvest mark: from maturity on, starts the harvest (once).
    void Harvest();
    // The harvest routine: pays what the record accrued once, pops each field's share one field
    // a frame, removes the crops and starts a new accrual. iDone runs at its end.
    void HarvestFields(std::function<void()> iDone = {});
    // The final payout when the farmer leaves: pays, clears the record (no new accrual), removes
    // the crops one field a frame. iDone runs at its end.
    void RemoveFields(std::function<void()> iDone);
    // Writes the block as worked by its farmer from now into the house's harvest record.
    bool Save();
    // What a harvest yields now. Own block: the record's own harvest (one steal cut, a new
    // accrual). A friend's block: what a steal takes now, false (nothing to take) when it has no
    // record, was stolen from today (the tip StolenToday), the friend or the farmer is missing,
    // or the steal rules do not allow it now (too young, stolen from too often).
    bool GetNewestHarvestInfo(std::string& oGold, int& oMaterial);
    float GetStolenPercent() const;
    // How a harvest of iGold and iMaterial over iFields fields is shown: each field's share and
    // whether the whole amount pops once at the mark instead. The player's harvest shows per
    // field "0" up to 0.9 of a coin and "1" below 1 (the whole under the field count pops at the
    // mark); the final payout when the farmer leaves shows whole shares.
    struct FieldShares {
        std::string Gold = "0";
        int Material = 0;
        bool PopGold = false;
        bool PopMaterial = false;
    };
    static FieldShares SharesOf(const std::string& iGold, int iMaterial, int iFields, bool iFinal);
    // The record the fields and crops read, from the house's saved one (a copy: the saved list
    // may grow); none when the block's point has no record.
    void RefreshHarvestInfo();

    // --- A friend's block (a visited friend's farm land) ---
    // Steals what the block accrued, in the order check, record, pay: a refused steal or one
    // that takes nothing (the tip NothingSteal) pays, raises and sends nothing; a taken one is
    // recorded in the day's history (and sent unless the friend is a bot), and once the server
    // took it (at once for a bot) the gain is paid and "OnFriendFieldStolen" raised; one the
    // server refuses pays nothing and shows why. The steal mark hides in every case. iDone gets
    // the gold taken, "0" when none.
    void TrySteal(spot_util::StolenCallback iDone = nullptr);
    // The tap on the steal mark: the steal, then the reward popup showing the gold it took
    // (already paid).
    void TryStealByMark();
    // Hides the harvest mark when it is a steal mark.
    void HiddenStealMark();
    // This block's share of a watering of the friend's farm, which the farm land has checked and
    // recorded (FarmLand::TryWater): the kettle, and the water gain the block pays once the
    // server took the watering (oGain). False (nothing to pay) without the friend's record or
    // farm.
    bool TryWater(std::string& oGain);
    // Pays a watering's gain of a block at iPos: the tip, the coin pop that adds it,
    // "OnFriendFieldStolen", the sound.
    static void PayWatering(const std::string& iGain, const glm::vec3& iPos);
    // The kettle effect over the block, gone when its clip has played.
    void ShowWaterEffectToFriend();
    // The kettle now playing over the block, none when none is.
    engine::GameObject* WaterEffect() const { return _waterEffect.Get(); }

    void StartRelease();
    // Own block, after its farmer planted every field: unless at once waits 30-59 s, then with
    // probability iProbability lets a bot friend leave a "watered" notice (none on house 1001).
    engine::Routine NotifyFakeFriendToWaterForMe(float iProbability, bool iAtOnce);
    bool Released() const { return _released; }

    // Class-tagged logs.
    template <class... Args>
    void E(std::string_view iFormat, const Args&... iArgs) const {
        LoggingBehaviour::E(this, iFormat, iArgs...);
    }
    template <class... Args>
    void I(std::string_view iFormat, const Args&... iArgs) const {
        LoggingBehaviour::I(this, iFormat, iArgs...);
    }

  protected:
    void OnWorkerChanged() override;

  private:
    FarmField* CreateField(const std::string& iTemplate, int iFieldIndex);
    void InitCenterPos();
    void CreatePlantMark();
    void CreateHarvestMark(const SpecialWorker* iFarmer);
    void OnPlantMarkTouched(int iType);
    // Pays, raises "OnHarvestFarm" and pops the shares; the fields harvest one a frame.
    void PayAndClearFields(const std::string& iGold, int iMaterial, bool iFinal,
                           std::function<void()> iDone);
    void HarvestFieldAt(std::size_t iField, std::string iGold, int iMaterial,
                        std::function<void()> iDone);
    void After(float iSeconds, std::function<void()> iAction);
    bool GetFriendHarvestInfo(std::string& oGold, int& oMaterial);
    // The friend's shared record of this block, none without one.
    const SnsOperatedRecord* FriendRecord() const;
    // A friend's block: whether the steal rules allow a steal now.
    bool CanFriendSteal() const;

    std::unique_ptr<engine::AssetLoader> _loader;
    std::vector<engine::Handle<engine::Component>> _fields;
    engine::Handle<engine::GameObject> _plantMark;
    engine::Handle<engine::Component> _harvestMark;
    engine::Handle<engine::GameObject> _waterEffect;
    bool _plantMarkVisible = false;
    bool _harvestMarkVisible = false;
    bool _startHarvest = false;
    // Counts the recalls begun: a harvest that saw one begin while it ran saves no record.
    int _recalls = 0;
    bool _released = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace hx
