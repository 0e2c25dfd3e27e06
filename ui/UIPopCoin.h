// A coin that pops at a world position with "+" and an amount, and a gold burst there. The
// panel keeps a pool of ten coins (a pop with the pool empty makes a new one); a coin shows for
// a second and goes back to the end of the pool. Critical pops use the coin's critical look
// and a larger burst one unit higher.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateField.h"

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

namespace hx {

struct UIPopCoinData : PanelData {
    std::string gold;  // a decimal big number
    glm::vec3 position{0.0f};
};

class UIPopCoin : public Panel {
  public:
    static constexpr const char* NAME = "UIPopCoin";
    static constexpr const char* kBurst = "Effect_ResourceGold";
    static constexpr int kPoolSize = 10;
    static constexpr float kCoinSeconds = 1.0f;
    static constexpr float kBurstSeconds = 2.0f;

    UIPopCoin();
    ~UIPopCoin() override;

    void PopGoldCoin(const std::string& iAmount, const glm::vec3& iPosition, bool iCritical);

    // The coins waiting in the pool, first to be used first.
    const std::deque<engine::Handle<engine::GameObject>>& Pool() const { return poolGoldCoin; }
    // The bursts that are showing.
    std::vector<engine::GameObject*> Bursts() const;

    engine::TemplateField pnl_coin;

    template <class V>
    void Reflect(V& v) {
        v.Field("pnl_coin", pnl_coin);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    engine::GameObject* NewCoin();
    void StartBurst(const glm::vec3& iPosition, bool iCritical);
    engine::Routine ReturnCoin(engine::Handle<engine::GameObject> iCoin);
    engine::Routine EndBurst(engine::Handle<engine::GameObject> iBurst);
    void DropBursts();

    std::deque<engine::Handle<engine::GameObject>> poolGoldCoin;
    std::vector<engine::Handle<engine::GameObject>> _bursts;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
