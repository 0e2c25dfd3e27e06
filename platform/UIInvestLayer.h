// The shop pop-up: gem packs, the normal chest (a rewarded video, three a day), the special
// chest (120 gems) and today's three collection-piece offers with their redraws. Its chest draw
// is shared with other features: a weighted pick of a chest-table row of a chest kind, and the
// reward record of an item row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/RewardWeight.h"
#include "data/save/RewardDropInfo.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class NormalChest;

// The kinds of chest-table rows.
enum class ChestType : int {
    normal = 0,
    special = 1,
    mole = 2,
    empty = 3,
    collection = 4,
    fragment = 5,
    collectionEpic = 6,
    collectionLegendary = 7,
};

struct UIInvestLayerData : PanelData {};

class UIInvestLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIInvestLayer";
    static constexpr int kDefaultChest = 1001;
    static constexpr int kSpecialChestGems = 120;
    static constexpr int kOfferSlots = 3;
    static constexpr int kOutfitProduct = 2002;

    // The id of a chest row of the kind, drawn by the rows' weights; 1001 when none is hit.
    static int OpenAChest(int iChestType);
    static int OpenAChest(ChestType iChestType) { return OpenAChest(static_cast<int>(iChestType)); }
    // Fills the reward from the item row: num, type and entity id; a special guest goes through
    // the type guarantee, a worker counts from the player's best worker, gold is the board's
    // earning of num seconds. iType is not used.
    static void GenReward(RewardDropInfo& ioReward, int iRwdId, int iType, int iNum,
                          std::optional<std::string> iOther, bool iIsGuarentee);

    // The nine rewards of a chest, drawn and saved as due (first-open guarantees), not granted.
    static std::vector<RewardDropInfo> DrawChest(bool bSpecial);
    // Draws a chest, grants its rewards and opens the reveal.
    static void OnClickChest(bool bSpecial);
    // The reward of the chest row appended to the list; nothing, with an error, without the row.
    static void AddReward(int iChestId, std::vector<RewardDropInfo>& ioRewards);
    // The (row id, weight) of every row of the chest kind, in table order.
    static std::vector<RewardWeight> GetRewardWeights(ChestType iType);
    // Whether the list holds a reward of the entity.
    static bool IsInclude(const std::vector<RewardDropInfo>& iRewards, int iEntityId);
    // A weighted pick among the special-guest rows of every chest kind.
    static int GetRewardGuest();
    static void SendRewards(const std::vector<RewardDropInfo>& iRewards);
    // Draws today's piece offers into the saved list (a row without item adds none).
    static void RedrawFragments();

    void OnClickInvest(int iType);
    void OnClickSkinPcg(int iType);
    void OnClickNormalChest();
    void OnClickSpecialChest();
    void OnClickRefresh();
    // Fills the offer slots from the saved list; a slot without offer is hidden.
    void UpdateFragmentListUI();
    // The time to the next local midnight as "hh:mm:ss".
    static std::string RefreshTimeText(long long iNow);

    NormalChest* GetNormalChest() const { return _normalChest; }

    template <class V>
    void Reflect(V&) {}

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Removes the ornament rows that may not drop now (see the draw).
    static void FilterOrnaments(std::vector<RewardWeight>& ioWeights,
                                const std::vector<RewardDropInfo>& iRewards);
    void ShowRefreshCount();
    void Buy(int iType, bool iGemPack);

    NormalChest* _normalChest = nullptr;
    engine::ui::Text* txt_refreshTime = nullptr;
    engine::ui::Text* txt_refreshCount = nullptr;
    engine::ui::Button* btn_refresh = nullptr;
    engine::GameObject* layer_collection = nullptr;
    // A rewarded video for the normal chest is on its way: further presses wait for it.
    bool _videoPending = false;
};

}  // namespace hx
