// The HUD's mission button: while a newbie mission is on offer it shows that mission (icon,
// title and progress, first on a wide button that folds into the small one), afterwards the
// daily missions' button with its tick while one is complete and unclaimed. Hidden until the
// third worker level is reached; it closes itself when there is no mission at all.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/routine/Routine.h"
#include "world/PanelParticleExtension.h"

namespace engine {
class Animator;
class AssetLoader;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct UITaskBtnLayerData : PanelData {};

class UITaskBtnLayer : public Panel, public IBaseUI, public IBtnUI, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UITaskBtnLayer";
    static constexpr const char* kClip = "UITaskBtnLayer";
    static constexpr const char* kNormalIcon = "task_normal";
    static constexpr float kExtendWidth = 300.0f;

    UITaskBtnLayer();
    ~UITaskBtnLayer() override;

    bool isNewbieTask = false;

    // The view set-up (also on "OnTaskComplete").
    void ShowView();
    void updateView();
    void updateProgressView();
    void OnUpdateMaxItem();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;

  private:
    void showExtendAnimator();
    engine::Routine FoldExtend();
    void LoadIcon(engine::ui::Image* iImage, const std::string& iIcon);
    void SetProgress(int iId, int iTarget);
    static void SetActive(engine::GameObject* iObject, bool iActive);

    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Animator* animator = nullptr;
    engine::GameObject* layer_info = nullptr;
    engine::ui::Image* img_task = nullptr;
    engine::GameObject* img_complete = nullptr;
    engine::ui::Text* txt_progress = nullptr;
    engine::GameObject* layer_info_extend = nullptr;
    engine::ui::Image* img_extend_task = nullptr;
    engine::GameObject* img_extend_complete = nullptr;
    engine::ui::Text* txt_extend_title = nullptr;
    engine::ui::Text* txt_extetnd_progress = nullptr;
    std::optional<engine::RoutineId> _fold;
};

}  // namespace hx
