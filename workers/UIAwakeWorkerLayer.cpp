/*
 * Draws the wake-up panel from the player's save data and turns its two offers into a wake of the
 * workers. OnOpen wires the buttons, subscribes to the spirit and tent-rest events and draws once;
 * after that either event calls Refresh, which reads the data anew instead of keeping a copy. The
 * video and the gem button both end in AwakeWorkers followed by closing, but the video's answer
 * arrives in a callback that may outlive the panel.
 */
#include "workers/UIAwakeWorkerLayer.h"

#include "core/EventListenerManager.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "engine/scene/GameObject.h"

namespace hx {

void UIAwakeWorkerLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_adGet = BindChild<engine::ui::Button>(root, "img_box/btn_adGet");
    txt_info = BindChild<engine::ui::Text>(root, "img_box/txt_info");
    btn_gemGet = BindChild<engine::ui::Button>(root, "img_box/btn_gemGet");
    txt_gem = BindChild<engine::ui::Text>(root, "img_box/btn_gemGet/txt_gem");
    img_restProgress = BindChild<engine::ui::Image>(root, "img_box/img_bar/img_restProgress");
    img_rest = BindChild<engine::ui::Image>(root, "img_box/img_rest");
}

void UIAwakeWorkerLayer::OnOpen(const UIDataPtr& iData) {
    mPrivateData = std::dynamic_pointer_cast<UIAwakeWorkerLayerData>(iData);
    if (mPrivateData == nullptr) {
        mPrivateData = std::make_shared<UIAwakeWorkerLayerData>();
    }
    if (!sprites.empty()) {
        UIHelp::EnsureSprites("Workers", sprites.front());
    }
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_adGet.Get(), [this] { PressAdGet(); });
    UIHelp::OnBtnClick(btn_gemGet.Get(), [this] { PressGemGet(); });
    EventListenerManager& bus = EventListenerManager::Instance();
    // Dropped first, so that opening again without a close in between does not leave two
    // listeners, and two redraws, per event.
    bus.RemoveEventListener(this);
    for (const char* name : {"OnUpdateSpiritPercent", "OnUpdateTentRestState"}) {
        bus.AddEventListener(name, this, [this] { Refresh(); });
    }
    Refresh();
}

void UIAwakeWorkerLayer::OnClose() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void UIAwakeWorkerLayer::AwakeWorkers() {
    BuffController::AwakeAllWorkers();
}

void UIAwakeWorkerLayer::PressClose() {
    CloseSelf();
}

void UIAwakeWorkerLayer::PressAdGet() {
    // The video can end after the panel is gone, so the callback holds a handle instead of this.
    // AwakeWorkers is static and needs no panel: the workers wake either way, and just the closing
    // depends on the handle.
    engine::Handle<engine::Component> self(this);
    UIHelp::WatchVideoAD("wakeup", [self](bool iWatched) {
        if (!iWatched) {
            return;
        }
        AwakeWorkers();
        if (auto* panel = dynamic_cast<UIAwakeWorkerLayer*>(self.Get())) {
            panel->CloseSelf();
        }
    });
}

void UIAwakeWorkerLayer::PressGemGet() {
    bool paid = false;
    // Relies on CostGem calling back before it returns: paid is a local captured by reference and
    // is read right after. Unpaid, the panel stays open.
    UIHelp::CostGem("wakeup", gem, [&paid](bool iPaid) { paid = iPaid; });
    if (!paid) {
        return;
    }
    AwakeWorkers();
    CloseSelf();
}

void UIAwakeWorkerLayer::Refresh() {
    const PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const bool rest = player.IsAnimalRest();
    if (engine::ui::Image* bar = img_restProgress.Get()) {
        bar->SetFillAmount(Fill());
        // With a single sprite in the list, index 1 (working) is out of range and the bar keeps
        // the picture it has.
        const std::size_t index = rest ? 0 : 1;
        if (index < sprites.size()) {
            bar->SetSprite(sprites[index]);
        }
    }
    if (engine::ui::Image* restImage = img_rest.Get()) {
        restImage->GetGameObject()->SetActive(rest);
    }
    if (engine::ui::Text* info = txt_info.Get()) {
        info->SetText(Localization::Instance().Get(rest ? "WAKE UP" : "FILL UP", {}));
    }
    if (engine::ui::Text* price = txt_gem.Get()) {
        price->SetText(std::to_string(gem));
    }
}

float UIAwakeWorkerLayer::Fill() const {
    const PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // A maximum of 0 (or less) gives an empty bar, not a division by zero.
    if (player.PlayerMaxSpiritCount() <= 0) {
        return 0.0f;
    }
    const float f = static_cast<float>(player.PlayerSpiritCount()) /
                    static_cast<float>(player.PlayerMaxSpiritCount());
    // A spirit of 30 out of 120 gives 0.25; 150 out of 120 gives 1.25 and is cut to 1.
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// Read back from the widget, so it tells what is on screen, not what the save data says now.
std::string UIAwakeWorkerLayer::InfoText() const {
    const engine::ui::Text* t = txt_info.Get();
    return t != nullptr ? t->GetText() : std::string();
}

std::string UIAwakeWorkerLayer::FillSprite() const {
    const engine::ui::Image* i = img_restProgress.Get();
    return i != nullptr ? i->SpriteName() : std::string();
}

bool UIAwakeWorkerLayer::RestShown() const {
    const engine::ui::Image* i = img_rest.Get();
    return i != nullptr && i->GetGameObject()->ActiveSelf();
}

}  // namespace hx
