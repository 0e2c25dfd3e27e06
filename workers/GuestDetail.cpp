/*
 * Fills a guest's detail card in one pass from its config row, its saved record and the figures
 * the earning and buff controllers give for it. The row and the record are both needed, so a card
 * asked for an unknown guest keeps what it showed before. Texts go through SetText, which skips a
 * widget the layout leaves out.
 */
#include "workers/GuestDetail.h"

#include "core/Format.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfg.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetPath.h"
#include "workers/GuestWidgets.h"

namespace hx {

using guest_widgets::SetText;

void GuestDetail::init(int iGuestId) {
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    GuestInfo* guest = row != nullptr ? SpecialGuestInfo::GetDataById(iGuestId) : nullptr;
    if (row == nullptr || guest == nullptr) {
        LoggingBehaviour::E(this, "init():特殊工人数据不存在!(Id:{0})", iGuestId);
        return;
    }
    Localization& texts = Localization::Instance();
    switch (row->Type) {
        case 1:
            SetText(txt_famerInfo, texts.Get("UITexts_B_152"));
            break;
        case 2:
            SetText(txt_famerInfo, texts.Get("UITexts_B_151"));
            break;
        case 3:
            SetText(txt_famerInfo, texts.Get("UITexts_B_153"));
            break;
        // A type outside 1 to 3 leaves the role text as it was.
        default:
            break;
    }
    EarningController& earnings = EarningController::Instance();
    const int shortest = earnings.GetMinHarvestTime(iGuestId, row->RelevantID);
    const int longest = earnings.GetMaxHarvestTime(iGuestId, row->RelevantID);
    if (engine::ui::Image* icon = img_SpacialtyIcon.Get()) {
        // CheckName answers with an empty text for an acceptable name, so empty here means the
        // name may go into the path.
        const bool named =
            !row->SpecIcon.empty() && engine::AssetPath::CheckName(row->SpecIcon).empty();
        icon->SetSprite(named ? Format("CropsItem/{0}", row->SpecIcon) : std::string());
        // A specialty the sprites lack is left out rather than drawn as a blank square.
        icon->GetGameObject()->SetActive(icon->CurrentSprite() != nullptr);
    }
    // Without a star row the rate text is not touched. The rate is a fraction: 0.25 is handed on
    // as 25 percent.
    const auto star = BuffController::Instance().GetSpecialGuestStarUpData(iGuestId, guest->Star());
    if (star != nullptr) {
        SetText(txt_buffRate,
                Format("+{0}%", UIHelp::CvtDouble(static_cast<double>(star->ProduceRate) * 100.0)));
    }
    // A locked guest earns nothing while idle, so it shows a zero rate whatever its level.
    const double idle =
        guest->Lock() ? 0.0 : earnings.CalculateSpecialIdlePerSecById(iGuestId, guest->ExpLevel());
    SetText(txt_idleRate, Format("+{0}/s", UIHelp::ConvertPerSecGain(idle)));
    SetText(txt_detial, texts.Get(row->DetailInfo, {TimeUtil::GetFormatBySecond(shortest),
                                                    TimeUtil::GetFormatBySecond(longest)}));
}

}  // namespace hx
