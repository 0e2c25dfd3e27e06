// The quality mark of a collection: the quality's background sprite and its localized name in
// the quality's colour.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CollectionQuality.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class UICollectionQualityMark : public engine::Component {
  public:
    // Sprite names by quality.
    std::vector<std::string> QualitySprites;
    CollectionQuality Quality = CollectionQuality::Rare;
    engine::Handle<engine::ui::Image> QualityBg;
    engine::Handle<engine::ui::Text> QualityTxt;

    void InitByQuality(CollectionQuality iQuality);
    // The sprite of the quality; none (an error line) outside the list.
    std::optional<std::string> GetSpriteByQuality(CollectionQuality iQuality) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("QualitySprites", QualitySprites);
        v.Field("Quality", Quality);
        v.Field("QualityBg", QualityBg);
        v.Field("QualityTxt", QualityTxt);
    }
};

}  // namespace hx
