// The photo screen of a house whose build is finished: share the house (the first share of a
// house not shared before pays 3 gems), write a photo of the house as the main camera shows it
// (no panels) into the data folder's "photos" folder, and move on to the world map.
#pragma once

#include <filesystem>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/HouseShare.h"

namespace hx {

class UIPhotographLayerData : public PanelData {};

class UIPhotographLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIPhotographLayer";

    // The buttons, as a click presses them.
    void PressShare();
    void PressNext();
    void PressPhotograph();

    // The share still pays its gems.
    bool IsShowReward() const { return isShowReward; }
    // A photo is being written.
    bool PhotoPending() const { return photoPending_; }
    // The file the last photo went to ("" before one was written).
    const std::string& LastPhoto() const { return lastPhoto_; }

    // "<folder>/house-<id>-<yyyymmdd-hhmmss>.png" for the local time of the Unix time, with
    // "-2", "-3", ... before the extension while a file of that name exists.
    static std::filesystem::path PhotoPath(const std::filesystem::path& iFolder, int iHouseId,
                                           std::int64_t iUnixTime);

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    engine::Handle<engine::ui::Button> btn_share;
    engine::Handle<engine::ui::Button> btn_next;
    engine::Handle<engine::ui::Button> btn_photograph;
    engine::Handle<engine::GameObject> layer_reward;
    engine::Handle<engine::ui::Text> txt_reward;
    bool isShowReward = true;
    bool photoPending_ = false;
    std::string lastPhoto_;
    HouseShare share_;
};

}  // namespace hx
