/*
 * Runs the buttons of the photo screen. InitUI finds the widgets, then OnOpen attaches the clicks
 * and settles whether a share still pays, and Update advances the share helper each frame. A photo
 * is asynchronous: the press picks a free file name and hands it to the front end, whose callback
 * later reports the result, and photoPending_ blocks further presses in between. Moving on saves a
 * house as completed before the world map opens.
 */
#include "ui/UIPhotographLayer.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/DriftingBox.h"
#include "engine/app/App.h"
#include "engine/time/Time.h"
#include "engine/view/Frontend.h"
#include "ui/UIWorldLayerData.h"
#include "world/HouseController.h"

namespace hx {

namespace {

// A missing path is logged under the root's name and gives an empty handle, so users of the result
// must test Get() before touching the object, as OnOpen does.
engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(iRoot.Name(), std::string("layout has no ") + iPath);
        return {};
    }
    return engine::Handle<engine::GameObject>(&t->GetGameObject());
}

}  // namespace

std::filesystem::path UIPhotographLayer::PhotoPath(const std::filesystem::path& iFolder,
                                                   int iHouseId, std::int64_t iUnixTime) {
    const TimeUtil::DateTime t = TimeUtil::GetDateTimeByTimestamp(iUnixTime);
    char stamp[32];
    // The zero-padded fields have fixed widths, so one house's photos sort by name in time order.
    // With a four-digit year the stamp takes 15 characters and a terminator, well inside the
    // buffer.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second);
    const std::string stem = Format("house-{0}-", iHouseId) + stamp;
    std::filesystem::path path = iFolder / (stem + ".png");
    std::error_code ec;
    // The stamp is exact only to the second, so a second photo of house 12 within the same second
    // finds the plain name taken and gets "-2", a third "-3". If the check itself fails, exists()
    // returns false and the loop ends with the name it has.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        path = iFolder / (stem + Format("-{0}", n) + ".png");
    }
    return path;
}

void UIPhotographLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_share = BindChild<engine::ui::Button>(root, "layer_bottom/btn_share");
    layer_reward = ChildObject(root, "layer_bottom/btn_share/layer_reward");
    txt_reward =
        BindChild<engine::ui::Text>(root, "layer_bottom/btn_share/layer_reward/txt_reward");
    btn_next = BindChild<engine::ui::Button>(root, "layer_bottom/btn_next");
    btn_photograph = BindChild<engine::ui::Button>(root, "layer_bottom/btn_photograph");
}

void UIPhotographLayer::OnOpen(const UIDataPtr&) {
    // The drifting box does not float over the photo of a finished house.
    DriftingBox::ClearIfAny();
    UIHelp::OnBtnClick(btn_share.Get(), [this] { PressShare(); });
    UIHelp::OnBtnClick(btn_next.Get(), [this] { PressNext(); });
    UIHelp::OnBtnClick(btn_photograph.Get(), [this] { PressPhotograph(); });
    share_.Listen(this);
    // Only a house never shared pays: a photo panel opened again (after a restart, say) for a
    // house already shared shows no reward.
    isShowReward = !HouseShare::IsShared(HouseController::GetCurrentHouseId());
    if (engine::GameObject* reward = layer_reward.Get()) {
        reward->SetActive(isShowReward);
    }
    if (engine::ui::Text* text = txt_reward.Get()) {
        text->SetText(Format("+{0}", HouseShare::kShareGems));
    }
    EventListenerManager::Instance().Trigger("OnBuildingFinished");
}

void UIPhotographLayer::Update() {
    // Unscaled time keeps the share helper's clock independent of the game's time scale.
    share_.Tick(engine::Time::Current().UnscaledDeltaTime());
}

void UIPhotographLayer::PressShare() {
    share_.Share(NAME, isShowReward, layer_reward.Get());
}

void UIPhotographLayer::PressNext() {
    GameData& data = GameDataManager::Instance().GetGameData();
    // The house marked is the save's highest one, not the id from HouseController that the photo
    // and the reward use.
    data.SaveHouseState(data.playerInfo.MaxHouseId(), HouseBuildState::completed);
    UIMgr::OpenPanel("UIWorldLayer", std::make_shared<UIWorldLayerData>(), PanelLevel::PopUI);
    CloseSelf();
}

// Every early return comes before photoPending_ is set, so a press that fails here can simply be
// repeated.
void UIPhotographLayer::PressPhotograph() {
    if (photoPending_) {
        return;
    }
    engine::Frontend* frontend = engine::Frontend::Current();
    engine::App* app = engine::App::Current();
    if (frontend == nullptr || app == nullptr) {
        GameLog::Error(NAME, "PressPhotograph(): no front end draws the game; no photo");
        UIHelp::ShowTip("The photo could not be taken.");
        return;
    }
    const std::filesystem::path folder = app->DataDir() / "photos";
    std::error_code ec;
    // A folder that already exists is no error for create_directories, so ec is set only when the
    // folder could not be made.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        GameLog::Error(NAME,
                       "PressPhotograph(): cannot make " + folder.string() + ": " + ec.message());
        UIHelp::ShowTip("The photo could not be saved.");
        return;
    }
    const std::string path =
        PhotoPath(folder, HouseController::GetCurrentHouseId(), TimeUtil::GetTimeStamp(true))
            .string();
    // Set before the capture is requested, because the callback is what clears it. It also keeps a
    // second press from choosing the same name while the first file is not yet on disk.
    photoPending_ = true;
    engine::Handle<engine::Component> self(this);
    frontend->CaptureFrame(path, false, [self, this, path](bool iOk, const std::string& iError) {
        // The handle must be tested before any member is used: the lambda also holds a raw this,
        // which is dangling once the panel has been destroyed.
        if (self.Get() == nullptr) {
            return;  // the panel went before the frame was drawn
        }
        // Cleared before the result is looked at, so a failed write also frees the button.
        // lastPhoto_ changes only on success and otherwise keeps the previous file.
        photoPending_ = false;
        if (!iOk) {
            GameLog::Error(NAME, "PressPhotograph(): " + iError);
            UIHelp::ShowTip("The photo could not be saved.");
            return;
        }
        lastPhoto_ = path;
        UIHelp::ShowTip("Photo saved: " + path);
    });
}

}  // namespace hx
