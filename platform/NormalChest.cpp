/*
 * Paints the chest button from NormalChestCount and NormalChestWaitTime in the save, both of which
 * it only reads. UpdateUI chooses between three looks: none left, waiting and free. Update then
 * rewrites the running time each frame and, when the wait is over, calls UpdateUI once for the
 * full change. The wait flag carries that transition from one to the other.
 */
#include "platform/NormalChest.h"

#include "core/Format.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

namespace {

std::string UIText(UITextsType iId) {
    return Localization::Instance().Get(UIHelp::GetUITextById(iId));
}

}  // namespace

void NormalChest::Bind() {
    if (_bound) {
        return;
    }
    // Set before the lookups, so they run only once. A child that was not found stays null, which
    // is why the painting code checks each pointer.
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    btn_adFree = BindChild<engine::ui::Button>(root, "btn_adFree");
    greyImage = BindChild<engine::ui::Image>(root, "btn_adFree");
    img_ad = BindChildObject(root, "btn_adFree/img_ad");
    txt_free = BindChild<engine::ui::Text>(root, "btn_adFree/txt_free");
    img_countBG = BindChildObject(root, "img_countBG");
    txt_count = BindChild<engine::ui::Text>(root, "img_countBG/txt_count");
}

bool NormalChest::IsGrey() const {
    return greyImage != nullptr && greyImage->IsGrey();
}

void NormalChest::UpdateUI() {
    Bind();
    const OtherDataInfo& other = GameDataManager::Instance().GetGameData().otherInfo;
    auto setActive = [](engine::GameObject* iGo, bool iOn) {
        if (iGo != nullptr) {
            iGo->SetActive(iOn);
        }
    };
    auto setGrey = [this](bool iGrey) {
        if (greyImage != nullptr) {
            greyImage->SetGrey(iGrey);
        }
    };
    // The count is tested first: with no chests left the "Tomorrow" look wins even if a wait time
    // is still running.
    if (other.NormalChestCount <= 0) {
        setActive(img_countBG, false);
        setActive(img_ad, false);
        if (txt_free != nullptr) {
            txt_free->SetText(UIText(UITextsType::Tomorrow));
        }
        setGrey(true);
        return;
    }
    setActive(img_countBG, true);
    if (txt_count != nullptr) {
        txt_count->SetText(Format("{0}", other.NormalChestCount));
    }
    if (other.NormalChestWaitTime > 0) {
        setActive(img_ad, false);
        if (txt_free != nullptr) {
            txt_free->SetText(TimeUtil::GetTimeFormatM(other.NormalChestWaitTime));
        }
        setGrey(true);
        wait = true;
    } else {
        wait = false;
        setActive(img_ad, true);
        if (txt_free != nullptr) {
            txt_free->SetText(UIText(UITextsType::Free));
        }
        setGrey(false);
    }
}

void NormalChest::Update() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Nothing is painted until a first UpdateUI call has bound the children.
    if (data == nullptr || !_bound) {
        return;
    }
    const int left = data->otherInfo.NormalChestWaitTime;
    if (left > 0 && data->otherInfo.NormalChestCount > 0) {
        if (txt_free != nullptr) {
            txt_free->SetText(TimeUtil::GetTimeFormatM(left));
        }
    } else if (wait) {
        UpdateUI();
        // UpdateUI returns early at a count of 0 without touching the flag. Clearing it here keeps
        // that case from repainting every frame.
        wait = false;
    }
}

}  // namespace hx
