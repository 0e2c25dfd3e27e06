// One item row of the mole-gift panel: the item's icon, name and amount (a guest shows its
// quality instead of an amount) and a toggle that selects it. An item another player already
// took is sold out: half transparent and not selectable.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace hx {

enum class EMoleSelectType : int { none = 0, selected = 1, soldout = 2 };

class MoleGiftItem : public engine::Component {
  public:
    static constexpr const char* NAME = "MoleGiftItem";
    // The quality badge's width and word, by guest quality 0 to 3.
    static constexpr std::array<float, 4> qualityWidth{120.0f, 120.0f, 120.0f, 147.89f};
    static constexpr std::array<const char*, 4> qualityString{"Normal", "Rare", "Epic",
                                                              "Legendary"};

    // Icons by reward kind: entries 1, 2 and 3 are the coin, gem and ticket icons.
    std::vector<std::string> sprites;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(sprites);
    }

    // Shows the item; iCallback gets the toggle's new value whenever the player changes it.
    void RefreshItem(const RewardDropInfo& iData, EMoleSelectType iType,
                     std::function<void(bool)> iCallback);

    int Index() const { return _index; }
    void Index(int iIndex) { _index = iIndex; }

    engine::ui::Toggle* GetToggle() const { return toggle.Get(); }

  protected:
    void Awake() override;

  private:
    void Bind();
    void OnToggleChanged(bool iOn);

    int _index = 0;
    bool _bound = false;
    std::function<void(bool)> _callback;

    engine::Handle<engine::GameObject> canSelectBG, selectedBG;
    engine::Handle<engine::ui::Image> imgIcon, imgQuality;
    engine::Handle<engine::ui::Text> txtTitle, txtValue, txtQuality;
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace hx
