// The player's own row under an event ranking: picture, name, gold and place on the global or
// the friends ranking. The picture is loaded on the first call only; later calls refresh the
// texts.
#pragma once

#include <memory>
#include <optional>

#include "data/save/EventRankItem.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class AssetLoader;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIRankSelfPanel : public engine::Component {
  public:
    static constexpr const char* NAME = "UIRankSelfPanel";

    UIRankSelfPanel();
    ~UIRankSelfPanel() override;

    // Keeps the row and the side; the first call draws name, place, gold and picture and marks
    // the panel initialised (also for no row, which draws nothing), later calls the texts only.
    // The place is the side's number + 1, "-" for -1; gold in the unit format when a number.
    void InitByData(const EventRankItem* iEntry, bool iIsGlobalRank);

    const std::optional<EventRankItem>& Data() const { return _data; }
    bool IsGlobalRank() const { return _isGlobalRank; }
    bool Initialized() const { return _initialized; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind();

    std::optional<EventRankItem> _data;
    bool _isGlobalRank = true;
    bool _initialized = false;
    bool _bound = false;
    engine::Handle<engine::ui::Image> AvatarIcon;
    engine::Handle<engine::ui::Text> NickName;
    engine::Handle<engine::ui::Text> Gold;
    engine::Handle<engine::ui::Text> RankNo;
    engine::Handle<engine::GameObject> DefaultHeadIcon;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
