// The piece widget of the drop panel: a collection's name, its quality background, its icon, a
// piece mark in the quality's shard colour and the count "+ n".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

struct EntityData_CollectionCfg;

class CollectionPiece : public engine::Component {
  public:
    static constexpr const char* NAME = "CollectionPiece";
    static constexpr const char* kSpriteFolder = "Collection";

    // Quality background sprite per quality.
    std::vector<std::string> img_quality_bgs;

    void InitByData(std::shared_ptr<EntityData_CollectionCfg> iData, const std::string& iNum);

    const std::string& PieceNum() const { return _piece_num; }
    const EntityData_CollectionCfg* Row() const { return _data.get(); }

    template <class V>
    void Reflect(V& v) {
        v.Field("img_quality_bgs", img_quality_bgs);
    }

  protected:
    void Awake() override;

  private:
    void Bind();

    engine::Handle<engine::ui::Text> txt_name, txt_count;
    engine::Handle<engine::ui::Image> img_quality, img_icon, img_piece;
    std::shared_ptr<EntityData_CollectionCfg> _data;
    std::string _piece_num = "0";
    bool _bound = false;
};

}  // namespace hx
