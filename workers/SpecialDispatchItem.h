// One row of the guest dispatch panel: an unlocked guest of the panel's work type with its level,
// name, rarity, portrait, produce icon and earnings per second at the panel's place, and an assign
// button (idle, or working in another house) or a recall button. Assigning checks the house's
// limit on every tap; a guest working elsewhere is moved only after the confirmation, which pays
// what it had accrued there. Every change goes into the guest's saved record and is announced on
// the bus.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class GuestInfo;

enum class SpecialDispatchType : int { Assigned = 0, Recall = 1 };

struct SpecialDispatchRare {
    std::string name;
    glm::vec4 color{1.0f};
};

class SpecialDispatchItem : public engine::Component {
  public:
    using AssignedOrRecall = std::function<void(int, SpecialDispatchType)>;
    static constexpr const char* NAME = "SpecialDispatchItem";

    SpecialDispatchItem();
    ~SpecialDispatchItem() override;

    template <class V>
    void Reflect(V&) {}

    void Init(GuestInfo* iInfo, SpecialDispatchType iType, WorkerType iWorkerType, int iWorkIndex,
              AssignedOrRecall iOnAssignedOrRecall);
    int GetId() const { return specialWorkerId; }
    void UpdateContent();

    // The buttons, as a tap presses them.
    void OnAssignClick();
    void OnRecallClick();
    // Moves the guest here: pays what it had accrued at its old place, then assigns it.
    void ConfirmAssign();

    const std::map<int, SpecialDispatchRare>& RareDic() const { return _rareDic; }

  protected:
    void Awake() override;

  private:
    void UpdateButtonState();
    void UpdateGuestInfo();
    void AssignOrRecall();
    void BindWidgets();

    std::map<int, SpecialDispatchRare> _rareDic;
    std::unique_ptr<engine::AssetLoader> assetLoader;
    int specialWorkerId = 0;
    SpecialDispatchType type = SpecialDispatchType::Recall;
    WorkerType workerType = WorkerType::Farmer;
    int workIndex = -1;
    AssignedOrRecall _onAssignedOrRecall;
    bool _bound = false;

    engine::Handle<engine::ui::Image> img_bg, headImg, img_rare, img_prop_bg, img_prop, img_gold,
        img_mat;
    engine::Handle<engine::ui::Text> txt_name, txt_rare, txt_level, txt_coin_rate, txt_working;
    engine::Handle<engine::ui::Button> btn_assign, btn_recall;
    engine::Handle<engine::GameObject> pnl_idle, pnl_working;
};

}  // namespace hx
