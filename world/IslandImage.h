// Shows the picture of the current island (OtherDataInfo.IslandId) on the image of its own
// object whenever it is enabled: island 1001 img_1, 1002 img_2, 1003 img_3; any other island
// leaves the picture as it was. The three sprite names are set in the panel template.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace hx {

class IslandImage : public engine::Component {
  public:
    static constexpr const char* NAME = "IslandImage";

    std::string img_1 = "IslandIcon/island_1001";
    std::string img_2 = "IslandIcon/island_1002";
    std::string img_3 = "IslandIcon/island_1003";

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(img_1);
        HX_FIELD(img_2);
        HX_FIELD(img_3);
    }

    // The sprite name of the island, empty for an island without one.
    std::string SpriteOf(int iIslandId) const;

  protected:
    void OnEnable() override;
};

}  // namespace hx
