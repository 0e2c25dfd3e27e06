// One mission row of the mission panels: the mission's text, icon, progress and reward, a claim
// button once the mission is complete (it pays the reward, records the claim and calls back
// with true) and otherwise a go button that jumps to the screen where the mission is done and
// calls back with false.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "progression/TaskManager.h"

namespace engine {
class AssetLoader;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class TaskItem : public engine::Component {
  public:
    static constexpr const char* NAME = "TaskItem";
    // The mission pictures: sprites of this folder, else pictures by path.
    static constexpr const char* kIconFolder = "Task";
    static constexpr float kDoneAlpha = 178.0f / 255.0f;

    TaskItem();
    ~TaskItem() override;

    // Reward sprites by index: 0 gold, 1 worker token, 2 explore ticket, 3 gem, 4 chest and
    // collection piece.
    std::vector<std::string> rewardIcons;

    void init(const TaskManager::Row& iRow, std::function<void(bool)> iCallback);
    void setRewardIcon();
    // Pays the mission's reward through the reward service, source "TaskItem".
    void sendReward();
    // Opens the screen where missions of the kind are done.
    static void jumpToUI(int iTaskType);
    // The claim and go buttons' actions.
    void Claim();
    void Go();

    const TaskManager::Row& Mission() const { return newbieTask; }
    bool EnableClaim() const { return enableClaim; }

    // Shows a mission picture: the sprite "Texture/Task/<icon>" when there is one, else the
    // picture at the path through the loader.
    static void LoadIcon(engine::AssetLoader* iLoader, engine::ui::Image* iImage,
                         const std::string& iIcon, const char* iOwner);

    template <class V>
    void Reflect(V& v) {
        v.Field("rewardIcons", rewardIcons);
    }

  private:
    void Bind();
    void ShowReward(std::size_t iSprite, const std::string& iText, bool iNativeSize);

    std::unique_ptr<engine::AssetLoader> _loader;
    bool _bound = false;
    engine::Handle<engine::ui::Text> txt_task_des;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::GameObject> img_complete;
    engine::Handle<engine::ui::Image> img_mergeExp;
    engine::Handle<engine::ui::Text> txt_progress;
    engine::Handle<engine::ui::Image> img_reward;
    engine::Handle<engine::ui::Text> txt_reward;
    engine::Handle<engine::ui::Button> btn_claim;
    engine::Handle<engine::ui::Button> btn_unclaim;
    engine::Handle<engine::ui::Button> btn_go;
    TaskManager::Row newbieTask;
    std::function<void(bool)> itemCallback;
    bool enableClaim = false;
};

}  // namespace hx
