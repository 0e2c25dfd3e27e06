// The buttons of the event scene's screen: collect-all (harvests every farm, fishery and tour
// point of the event house and pays their gold and material; grey while nothing waits), ranking
// (opens the event's ranking), task (only the touch sound) and floor missions (opens the floor
// missions panel; its red point lights while a reached mission is unclaimed).
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/BtnItem.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class HouseInfo;

class EventCollectBtn : public BtnItem {
  public:
    static constexpr const char* NAME = "EventCollectBtn";
    static constexpr float kRefreshSeconds = 5.0f;

    // The button on the object itself when unset.
    engine::Handle<engine::ui::Button> Btn;
    // The images and texts below the button are drawn grey while nothing waits (the texts in
    // the grey of their own colour).
    bool gray = false;

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
        v.Field("Btn", Btn);
    }

    // Greys the button while the house has neither uncollected gold nor uncollected material.
    void UpdateUI();
    void OnClick();
    // The house record read: the newest house's (the running event's in the event scene).
    HouseInfo* houseInfo() const { return _houseInfo; }

  protected:
    void Start() override;

  private:
    engine::Routine UpdateEvery5Seconds();
    void SetGrey(bool iGrey);

    HouseInfo* _houseInfo = nullptr;
    std::vector<engine::Handle<engine::ui::Image>> _images;
    std::vector<std::pair<engine::Handle<engine::ui::Text>, glm::vec4>> _texts;
};

class EventRankBtn : public BtnItem {
  public:
    static constexpr const char* NAME = "EventRankBtn";

    engine::Handle<engine::ui::Button> Btn;

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
        v.Field("Btn", Btn);
    }

    void OnClick();

  protected:
    void Start() override;
};

class EventTaskBtn : public BtnItem {
  public:
    static constexpr const char* NAME = "EventTaskBtn";

    engine::Handle<engine::ui::Button> Btn;

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
        v.Field("Btn", Btn);
    }

  protected:
    void Start() override;
};

class BtnEventQuest : public engine::Component {
  public:
    static constexpr const char* NAME = "BtnEventQuest";

    engine::Handle<engine::ui::Button> button;
    // The badge; the child "redPoint" when unset.
    engine::Handle<engine::GameObject> redPoint;

    template <class V>
    void Reflect(V& v) {
        v.Field("button", button);
        v.Field("redPoint", redPoint);
    }

    // A row of the event quest table is unclaimed in the running event and its floor reached.
    static bool CanEventItemClaim();
    void CheckRedPoint();
    void OnClick();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace hx
