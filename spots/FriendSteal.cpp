/*
 * Settles what a visitor takes from a friend's points and adds up the results. A steal goes
 * through TakeFriendSteal, which has the caller's callback record it and lets PayFriendSteal run
 * only from the positive answer. When several points are robbed at once, SumStolen hands out one
 * shared callback that gathers their answers into a single gold total. Amounts stay decimal
 * strings throughout, and "0" stands for no gold.
 */
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/save/RewardDropInfo.h"
#include "net/SocialServerData.h"
#include "spots/SpotUtil.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx::spot_util {

void TakeFriendSteal(
    std::string_view iClass, const std::string& iGold, int iMaterial, const glm::vec3& iPos,
    const std::function<bool(StealGainType, const std::string&, StealAnswer)>& iRecord,
    StolenCallback iDone) {
    // Gold wins when both are present: gold "50" with material 3 takes the 50 and leaves the
    // material out.
    const bool isGold = NumberUtil::CompareDecimal(iGold, "0") > 0;
    if (!isGold && iMaterial <= 0) {
        UIHelp::ShowTip(PopTipsType::NothingSteal, std::string("30"), -30.0f);
        if (iDone) {
            iDone("0");
        }
        return;
    }
    const std::string amount = isGold ? iGold : std::to_string(iMaterial);
    // Recorded (and sent) before it is paid, and paid only once the server took it: a refused
    // steal pays nothing.
    auto paid = [cls = std::string(iClass), isGold, amount, iPos, iDone](bool iTaken) {
        if (iTaken) {
            PayFriendSteal(cls, isGold, amount, iPos);
        }
        if (iDone) {
            // The callback reports gold only, so a paid material steal still answers "0".
            iDone(iTaken && isGold ? amount : std::string("0"));
        }
    };
    // A false return means no answer will follow, so the caller is told here. iRecord must not
    // also call the answer in that case, or iDone would run twice.
    if (!iRecord(isGold ? StealGainType::gold : StealGainType::material, amount, paid) && iDone) {
        iDone("0");
    }
}

StolenCallback SumStolen(std::size_t iCount, StolenCallback iDone) {
    if (iCount == 0) {
        if (iDone) {
            iDone("0");
        }
        return [](const std::string&) {};
    }
    struct Tally {
        std::size_t left;
        std::string sum = "0";
        StolenCallback done;
    };
    // The tally is shared because the returned callback may be copied into each steal; all copies
    // must count down the same number.
    auto tally = std::make_shared<Tally>(Tally{iCount, "0", std::move(iDone)});
    return [tally](const std::string& iGold) {
        if (tally->left == 0) {
            return;  // every steal has answered already
        }
        // Added before the countdown so the last answer is in the total: with three steals, "5",
        // "0" and "7" report "12" on the third call.
        tally->sum = SumGold({tally->sum, iGold});
        if (--tally->left == 0 && tally->done) {
            tally->done(tally->sum);
        }
    };
}

void PayFriendSteal(std::string_view iClass, bool iGold, const std::string& iAmount,
                    const glm::vec3& iPos) {
    EventListenerManager& bus = EventListenerManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    const StealGainType kind = iGold ? StealGainType::gold : StealGainType::material;
    if (iGold) {
        UIHelp::PopAddCoin(iAmount, iPos, false, true);
    } else {
        UIHelp::AddMaterial(static_cast<int>(NumberUtil::DecimalToDouble(iAmount)));
        UIHelp::PopAddBrick(iAmount, iPos);
    }
    bus.Trigger(ListenerType::OnFriendFieldStolen, {static_cast<int>(kind), iAmount});
    if (audio != nullptr) {
        audio->PlaySound(iGold ? "Audio/collect_coin" : "Audio/collect_resource");
    }
    if (GameLog::Enabled(GameLogLevel::Normal)) {
        GameLog::Info(
            iClass,
            Format(iGold ? "TrySteal():偷取金币:{0} " : "TrySteal():偷取材料:{0} ", iAmount));
    }
}

void ShowStolenGold(const std::string& iGold) {
    // The decimal check comes first so that only a valid number is compared; a "0" total opens no
    // panel.
    if (!NumberUtil::IsDecimal(iGold) || NumberUtil::CompareDecimal(iGold, "0") <= 0) {
        return;
    }
    auto data = std::make_shared<UIExploreRewardLayerData>();
    RewardDropInfo reward;
    reward.type = RewardType::Gold;
    reward.num = iGold;
    data->Datas({reward});
    data->autoSendReward = false;
    data->ShowGemEffect = false;
    data->ShowGoldEffect = false;
    UIMgr::OpenPanel<UIExploreRewardLayer>(PanelLevel::Common, data);
}

std::string SumGold(const std::vector<std::string>& iAmounts) {
    std::string sum = "0";
    for (const std::string& amount : iAmounts) {
        // Text that is not a decimal is skipped, so "12", "x" and "3" give "15".
        if (NumberUtil::IsDecimal(amount)) {
            sum = NumberUtil::DecimalAdd(sum, amount);
        }
    }
    return sum;
}

}  // namespace hx::spot_util
