// One row of the house-harvest list: the house's icon with the gold and the bricks its harvest
// points made, or a go-to button when no special worker works there.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class HouseHarvestItem : public engine::Component {
  public:
    HouseHarvestItem();
    ~HouseHarvestItem() override;

    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::GameObject> img_line;
    engine::Handle<engine::ui::Image> img_houseIcon;
    engine::Handle<engine::GameObject> InfoGo;
    engine::Handle<engine::GameObject> GotoGo;
    engine::Handle<engine::ui::Button> GotoBtn;

    void UpdateUI(int houseId, const std::string& gold, int bricks);
    // What a house's harvest shows: the gold unit-formatted and, when bricks wait, a brick mark
    // with their number ("1.2k", "1.2k  ■ 45", "■ 45" without gold).
    static std::string HarvestText(const std::string& iGold, long long iBricks);
    // True when no special worker works at the house's harvest points; false (with an error
    // line) for a house without its saved record or its row.
    bool IsAllJobsVacancies() const;
    void OnGotoBtnClick();
    int HouseId() const { return _houseId; }

    template <class V>
    void Reflect(V& v) {
        v.Field("txt_gold", txt_gold);
        v.Field("img_line", img_line);
        v.Field("img_houseIcon", img_houseIcon);
        v.Field("InfoGo", InfoGo);
        v.Field("GotoGo", GotoGo);
        v.Field("GotoBtn", GotoBtn);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int _houseId = -1;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
