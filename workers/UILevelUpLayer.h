// The level-up popup: the level reached, the gems it grants, whether the merge board grows, the
// four stats of the new level against the previous one, and the builder posed in 3D. Its close
// buttons (usable after a second) close it and open the feature-unlock popup of the level, or
// else ask for the "levelUp" interstitial.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "workers/BuilderPortrait.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class UILevelUpLayerData : public PanelData {
  public:
    int level = 0;
};

class UILevelUpLayer : public Panel {
  public:
    static constexpr const char* NAME = "UILevelUpLayer";
    static constexpr const char* kRenderKey = "human_levelup";

    UILevelUpLayer();
    ~UILevelUpLayer() override;

    void ShowCloseBtn();
    void HideCloseBtn();
    // Opens the feature-unlock popup when features unlock at the level; false otherwise.
    bool ShowUnlock();
    bool CheckGuideStepEnd() const { return false; }

    // Press the buttons as a click would.
    void PressClose();
    void PressCloseAll();

    int Level() const { return _level; }
    bool CloseButtonsShown() const;
    bool MergePosShown() const;
    std::string DiamondText() const;
    std::string LevelText() const;
    engine::GameObject* Model() const { return _portrait.Model(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void Fill();
    void Closed();

    std::shared_ptr<UILevelUpLayerData> mPrivateData;
    int _level = 0;
    bool _granted = false;
    BuilderPortrait _portrait;
    engine::Handle<engine::ui::Text> txt_level;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_closeAll;
    engine::Handle<engine::ui::RawImage> rawImg_character;
    engine::Handle<engine::ui::Image> img_MergePos;
    engine::Handle<engine::ui::Image> img_Diamond;
    engine::Handle<engine::ui::Text> txt_diamondCnt;
};

}  // namespace hx
