// The bot friends' waterings of the player's own farm: after a farmer has planted the whole
// block, a bot may leave a "watered" notice carrying its water gain for the block.

#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UtilsCommon.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "net/SocialContactManager.h"
#include "spots/FarmBlock.h"
#include "workers/SpecialWorker.h"

namespace hx {

namespace {

constexpr const char* kSnsTipsPanel = "UISnsTips";
// The notice panel opens for players above this level.
constexpr int kSnsTipsMinLevel = 9;

// 30 to 59 seconds, on the game's settable random source.
float BotWaitSeconds() {
    return 30.0f + static_cast<float>(UIHelp::Random(30));
}

}  // namespace

engine::Routine FarmBlock::NotifyFakeFriendToWaterForMe(float iProbability, bool iAtOnce) {
    if (HouseId == ConstValue::MIN_HOUSE_ID) {
        co_return;
    }
    if (!iAtOnce) {
        co_await engine::Seconds{BotWaitSeconds()};
    }
    if (UtilsCommon::CheckBingo(iProbability, 9999.0f)) {
        SocialContactManager& social = SocialContactManager::Instance();
        // The farmer may have left during the wait: it is checked again now.
        const int guestId = WorkerGuestId();
        std::shared_ptr<EntityData_SpecialGuestInfoCfg> guest =
            guestId > 0 ? EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(guestId)
                        : nullptr;
        const std::shared_ptr<HarvestPointUnit> harvest =
            UData != nullptr ? UData->HarvestInfo : nullptr;
        if (social.CanFakeWatering() && guest != nullptr && harvest != nullptr &&
            social.TryFakeWatering(HouseId, Index, guestId, guest->RelevantID,
                                   harvest->BeginTime)) {
            GameData* data = GameDataManager::Instance().FindGameData();
            UIManager* ui = UIManager::Instance();
            if (data != nullptr && data->playerInfo.UserLevel() >= kSnsTipsMinLevel &&
                ui != nullptr && !ui->IsOpen(kSnsTipsPanel)) {
                UIMgr::OpenPanel(kSnsTipsPanel, nullptr, PanelLevel::Const);
            }
        }
    }
    co_await engine::NextFrame{};
}

}  // namespace hx
