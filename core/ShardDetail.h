// A shard counter: the quality's icon and "current/maximum".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class ShardDetail : public engine::Component {
  public:
    // Sprite names by quality.
    std::vector<std::string> iconList;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Text> Detail;

    void Refresh(int iQuality, int iCurCount, int iMaxCount);
    // The icon of the quality; none for an empty list (silently) or a quality outside it
    // (an error line).
    std::optional<std::string> GetIconByQuality(int iQuality) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("iconList", iconList);
        v.Field("Icon", Icon);
        v.Field("Detail", Detail);
    }
};

}  // namespace hx
