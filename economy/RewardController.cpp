/*
 * Applies rewards to the save and opens the popup that shows them. SendReward and SendRewards both
 * go through Grant, which picks the helper or the save field by reward type; the popup comes
 * afterwards and only displays. CostReward works the other way: it takes an item out of the save
 * and returns the amount taken. Amounts arrive as text: gold, bricks and collections stay text,
 * while the counted kinds are parsed to int first.
 */
#include "economy/RewardController.h"

#include <algorithm>
#include <charconv>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "economy/EarningController.h"
#include "merge/MergeController.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx {

namespace {

constexpr const char* kClass = "RewardController";

GameData& Data() {
    return GameDataManager::Instance().GetGameData();
}

// A whole number of the 32-bit kinds, read strictly.
bool ParseCount(const std::string& iText, int& oCount) {
    // The number must use up the whole text and fit an int: "12" gives 12, while "12a", " 12" and
    // "99999999999" fail and leave oCount unchanged. A minus sign is accepted, which is why
    // CostReward also tests for amount >= 0.
    int value = 0;
    const auto [end, ec] = std::from_chars(iText.data(), iText.data() + iText.size(), value);
    if (iText.empty() || ec != std::errc() || end != iText.data() + iText.size()) {
        return false;
    }
    oCount = value;
    return true;
}

// Only writes the log entry; the caller has to return without granting.
void Skip(const RewardDropInfo& iReward, const std::string& iSource) {
    GameLog::Error(kClass, "SendReward(): reward of type " +
                               std::to_string(static_cast<int>(iReward.type)) + " (id " +
                               std::to_string(iReward.entity_id) + ") from \"" + iSource +
                               "\" has no whole amount: \"" + iReward.num + "\"; skipped");
}

}  // namespace

RewardController& RewardController::Instance() {
    static RewardController instance;
    return instance;
}

// The result does not mean success: true asks the caller to open a popup, as for Skin, Piece and
// Avatar. SendReward follows it, while SendRewards ignores it because it opens one popup for the
// whole list.
bool RewardController::Grant(const RewardDropInfo& iReward, const std::string& iSource) {
    GameData& data = Data();
    PlayerDataInfo& player = data.playerInfo;
    // Two readings of the same text: whole serves the kinds passed on as text, counted those
    // handled as int. An amount of 5000000000 does not fit an int, so as gems it is skipped.
    const bool whole = NumberUtil::IsDigits(iReward.num);
    int a = 0;
    const bool counted = ParseCount(iReward.num, a);
    switch (iReward.type) {
        case RewardType::Gold:
            if (!whole) {
                Skip(iReward, iSource);
                return false;
            }
            UIHelp::AddCoin(iReward.num, iSource, true);
            return false;
        case RewardType::Gem:
            if (!counted) {
                Skip(iReward, iSource);
                return false;
            }
            UIHelp::AddGem(a, iSource);
            return false;
        case RewardType::ExploreTicket:
            if (!counted) {
                Skip(iReward, iSource);
                return false;
            }
            data.exploreDataInfo.ExploreTicket(data.exploreDataInfo.ExploreTicket() + a);
            return false;
        case RewardType::Ornament:
            SendOrnament(iReward.entity_id, true);
            return false;
        case RewardType::WorkMan:
            if (!counted) {
                Skip(iReward, iSource);
                return false;
            }
            // The amount is the number of boxes, each given by its own call: 3 gives three boxes
            // and 0 gives none. The guest cards below are sent the same way.
            for (int i = 0; i < a; ++i) {
                MergeController::GiveBoxItem(iReward.entity_id, BOXType::Normal);
            }
            return false;
        case RewardType::SpecialGuest:
            if (!counted) {
                Skip(iReward, iSource);
                return false;
            }
            for (int i = 0; i < a; ++i) {
                BuffController::Instance().SendCard(iReward.entity_id);
            }
            return false;
        case RewardType::Tips:
            return false;
        case RewardType::Materials: {
            if (!whole) {
                Skip(iReward, iSource);
                return false;
            }
            const std::string bricks = player.CurrentBrickResources();
            if (!NumberUtil::IsDigits(bricks)) {
                // The stored text stays as it is.
                GameLog::Error(
                    kClass, "SendReward(): the saved bricks are not a number: \"" + bricks + "\"");
                return false;
            }
            // Both sides have passed the digit check and the sum stays text, so it is not bound to
            // the int range. The event comes after the write, so listeners read the new total.
            player.CurrentBrickResources(NumberUtil::GalaxyAdd(bricks, iReward.num));
            EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerBrickChangeEff);
            return false;
        }
        case RewardType::Skin:
            SendSkin(iReward.entity_id);
            return true;
        case RewardType::Piece:
            if (!counted) {
                Skip(iReward, iSource);
                return false;
            }
            BuffController::Instance().GiveSpecialGuestPiece(iReward.entity_id, a);
            return true;
        case RewardType::Avatar:
            player.AvatarIcons().UnlockById(iReward.entity_id);
            return true;
        case RewardType::Collection:
            if (!whole) {
                Skip(iReward, iSource);
                return false;
            }
            UIHelp::AchiveACollection(iReward.entity_id, iReward.num);
            return false;
        default:
            return false;
    }
}

void RewardController::OpenPopup(const std::vector<RewardDropInfo>& iRewards,
                                 const std::optional<EventRankSettlementRewardItem>& iRankItem) {
    auto data = std::make_shared<UIExploreRewardLayerData>();
    data->Datas(iRewards);
    // The rewards were granted before the popup opens, so the layer is told not to send them
    // again.
    data->autoSendReward = false;
    data->ShowGemEffect = false;
    data->ShowGoldEffect = false;
    data->rankItem = iRankItem;
    // A rank settlement opens at the Const level, other rewards at PopUI.
    UIMgr::OpenPanel<UIExploreRewardLayer>(iRankItem ? PanelLevel::Const : PanelLevel::PopUI, data);
}

void RewardController::SendReward(const RewardDropInfo& iReward, const std::string& iSource) {
    if (Grant(iReward, iSource)) {
        OpenPopup({iReward});
    }
}

void RewardController::SendRewards(const std::vector<RewardDropInfo>& iRewards,
                                   const std::optional<EventRankSettlementRewardItem>& iRankItem) {
    if (iRewards.empty()) {
        return;
    }
    for (const RewardDropInfo& reward : iRewards) {
        const int kind = static_cast<int>(reward.type);
        // Types outside 1 to 11 are not granted here, but they still appear in the popup, which
        // gets the full list.
        if (kind >= 1 && kind <= 11) {
            Grant(reward, "");
        }
    }
    OpenPopup(iRewards, iRankItem);
}

// A skin already owned is not added twice and raises no OnGetSkin, but it becomes the current one
// either way.
void RewardController::SendSkin(int iSkinId) {
    std::vector<int>& owned = Data().playerInfo.OwnedAvatarList;
    if (std::find(owned.begin(), owned.end(), iSkinId) == owned.end()) {
        owned.push_back(iSkinId);
        EventListenerManager::Instance().Trigger(ListenerType::OnGetSkin);
    }
    ChangeSkinById(iSkinId, true);
}

void RewardController::ChangeSkinById(int iSkinId, bool iRaiseEvent) {
    Data().playerInfo.AvatarId = iSkinId;
    // AvatarId is stored first, so listeners already find the new skin in the save. Without
    // iRaiseEvent the change is silent.
    if (iRaiseEvent) {
        EventListenerManager::Instance().Trigger(ListenerType::OnChangeHumanAvatarById,
                                                 {EventArg(iSkinId)});
    }
}

void RewardController::SendOrnament(int iOrnamentId, bool iShowNew) {
    std::map<int, bool>& owned = Data().otherInfo.OrnamentsDic;
    // An ornament already owned is left alone, so its stored flag is not overwritten by iShowNew;
    // an id without a config row never enters the save.
    if (owned.contains(iOrnamentId) ||
        EntityData_OrnamentCfgMgr::Instance().GetDataByID(iOrnamentId) == nullptr) {
        return;
    }
    owned[iOrnamentId] = iShowNew;
    // Any new ornament brings the first free one along if it is still missing. Testing after the
    // insert matters when iOrnamentId is that very ornament: it then keeps iShowNew instead of
    // being set to true.
    if (!owned.contains(ConstValue::FIRST_FREE_ORNAMENT_ID)) {
        owned[ConstValue::FIRST_FREE_ORNAMENT_ID] = true;
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnGetNewOrnament);
}

// Returns what was really taken, which can be less than asked. "0" is also the answer to a bad id,
// a missing row, a bad amount or an item type not handled here, and in those cases the save is
// unchanged.
std::string RewardController::CostReward(const std::string& iItemId, const std::string& iAmount) {
    int id = 0;
    if (!ParseCount(iItemId, id)) {
        GameLog::Error(kClass, "CostReward(): not an item id: \"" + iItemId + "\"");
        return "0";
    }
    const auto row = EntityData_ItemCfgMgr::Instance().GetDataByID(id);
    if (row == nullptr) {
        GameLog::Error(kClass, "CostReward(): no item row " + iItemId);
        return "0";
    }
    GameData& data = Data();
    int amount = 0;
    const bool counted = ParseCount(iAmount, amount) && amount >= 0;
    if (!counted) {
        GameLog::Error(kClass, "CostReward(): not an amount: \"" + iAmount + "\"");
        return "0";
    }
    switch (row->Type) {
        case 3: {
            const int held = data.exploreDataInfo.ExploreTicket();
            // Takes no more than there is: with 3 held and 5 asked, 3 are taken and 0 remain. A
            // stock of -2 makes taken -2, so the stock is set to 0 and "0" is reported. The gem
            // case works the same way.
            const int taken = std::min(held, amount);
            data.exploreDataInfo.ExploreTicket(held - taken);
            return std::to_string(std::max(taken, 0));
        }
        case 2: {
            const int held = data.playerInfo.Gem();
            const int taken = std::min(held, amount);
            data.playerInfo.Gem(held - taken);
            return std::to_string(std::max(taken, 0));
        }
        case 1: {
            // For gold the amount is not the number of coins: getWorkEarning turns it into the
            // price, which is compared and subtracted as text.
            const std::string c = EarningController::Instance().getWorkEarning(amount);
            const std::string gold = data.playerInfo.GetGold();
            if (!NumberUtil::IsDigits(gold)) {
                GameLog::Error(kClass,
                               "CostReward(): the saved gold is not a number: \"" + gold + "\"");
                return "0";
            }
            // With 800 gold and a price of 500, 300 remain and "500" is returned. With 300 gold
            // the balance drops to zero and "300" is returned; an exact match also takes the path
            // below, with the same outcome as a subtraction.
            if (NumberUtil::CompareTwoStringNum(gold, c) > 0) {
                data.playerInfo.SetGold(NumberUtil::GalaxySub(gold, c));
                return c;
            }
            data.playerInfo.SetGold(std::string(1, '0'));
            return gold;
        }
        default:
            break;
    }
    return "0";
}

void RewardController::TriggerGiftPackageProbability(float iProbability) {
    const int r = EarningController::Instance().Random(0, 99);
    // The probability is a fraction, scaled to compare with the roll: 0.25 becomes 25, which
    // passes for a roll of 10 and not for 60.
    if (iProbability * 100.0f >= static_cast<float>(r)) {
        GameLog::Error(kClass, "彈出禮包！！！！！！！！！！！！！");
        EventListenerManager::Instance().Trigger(ListenerType::OnShowDailyGiftLayer);
    }
}

}  // namespace hx
