// The notices strip: what friends did on the player's island since the last look (stole,
// watered with extra coins, thanked), one row per notice, each shown for DisplayTime seconds
// before the strip moves up; the panel closes after the last notice has moved away. Opening it
// marks the notices it shows seen (at most MaxCount; the rest stay new for the next showing,
// notices of unknown friends are marked seen and skipped) and saves the day's history, so each
// is shown once. A watering notice pays its extra coins when the strip moves on from it, or
// when the panel is closed before that move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"
#include "net/SnsData.h"

#include <glm/glm.hpp>

namespace engine {
class AssetLoader;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UISnsTipsData : public PanelData {};

class UISnsTipsItem : public engine::Component {
  public:
    static constexpr const char* NAME = "UISnsTipsItem";

    UISnsTipsItem();
    ~UISnsTipsItem() override;

    int Index = 0;
    SnsMsgData MsgData;
    // Gold the watering notice credits when the strip moves on from it ("" for none).
    std::string PopUpGoldValue;

    // Binds one notice: its text by kind, the friend's picture; a notice of an unknown friend
    // shows nothing more, one of an unknown kind is hidden.
    void InitByData(int iIndex, const SnsMsgData& iMsg);
    // The coin pop of a watering notice: shows the coin mark and credits PopUpGoldValue, once.
    void PopUpGold();
    bool GoldPaid() const { return _goldPaid; }
    std::string DetailText() const;

    template <class V>
    void Reflect(V&) {}

  protected:
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::AssetLoader> _loader;
    bool _goldPaid = false;
};

class UISnsTips : public Panel {
  public:
    static constexpr const char* NAME = "UISnsTips";

    engine::TemplateField ItemTemplate;
    engine::Handle<engine::ui::RectTransform> ViewRect;
    engine::Handle<engine::ui::RectTransform> Content;
    int MaxCount = 50;
    float DisplayTime = 3.0f;
    float PopupTime = 0.5f;
    float Spacing = 0.0f;
    float ItemHeight = 0.0f;

    // The local position of row iIndex in the strip.
    glm::vec2 GetItemDisplayPos(float iX, int iIndex) const;
    const std::vector<engine::Handle<UISnsTipsItem>>& Items() const { return _items; }
    int ItemsCount() const { return _itemsCount; }
    int CurIndex() const { return _curIndex; }

    template <class V>
    void Reflect(V& v) {
        v.Field("ItemTemplate", ItemTemplate);
        v.Field("ViewRect", ViewRect);
        v.Field("Content", Content);
        v.Field("MaxCount", MaxCount);
        v.Field("DisplayTime", DisplayTime);
        v.Field("PopupTime", PopupTime);
        v.Field("Spacing", Spacing);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnShow() override;
    void Update() override;
    void OnClose() override;

  private:
    void Fill();
    void StartMove();
    void EndMove();

    int _itemsCount = 0;
    int _curIndex = 0;
    bool isPoping = false;
    bool _stepping = false;
    bool _startPopUp = false;
    float _wait = 0.0f;
    glm::vec2 _popupStartPos{0.0f};
    glm::vec2 _popupDestPos{0.0f};
    float _popupSpeed = 0.0f;
    std::vector<engine::Handle<UISnsTipsItem>> _items;
};

}  // namespace hx
