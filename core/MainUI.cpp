/*
 * Looks up the buy button during set-up and gives it a click sound with a null callback; if the
 * lookup yields no button, the hookup is skipped and BuyButton returns null.
 */
#include "core/MainUI.h"

#include <string>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace hx::MergeDemo {

void MainUI::InitUI(const UIDataPtr&) {
    Btn_BuyItem = BindChild<engine::ui::Button>(*GetGameObject(), "Btn_BuyItem");
    if (engine::ui::Button* buy = Btn_BuyItem.Get()) {
        UIHelp::OnBtnClick(buy, nullptr, true, "Audio/touch");
    }
}

bool MainUI::OnMessage(int iMessageId) {
    GameLog::Error(NAME, Format("OnMessage({0}): not implemented", iMessageId));
    return false;
}

}  // namespace hx::MergeDemo
