// The chest summary: one card per drawn reward; claim closes it. Closing tells the guest panels
// that their data may have changed.
#pragma once

#include <string>
#include <vector>

#include "core/Panel.h"
#include "engine/reflect/Reflect.h"
#include "engine/template/TemplateField.h"
#include "platform/UIOpenChestLayer.h"

namespace hx {

using UIChestResultData = UIOpenChestLayerData;

class UIChestResult : public Panel {
  public:
    static constexpr const char* NAME = "UIChestResult";

    engine::TemplateField goldCard;
    engine::TemplateField ornamentCard;
    engine::TemplateField workerCard;
    engine::TemplateField specialGuestCard;
    // Background, title background.
    std::vector<std::string> specialSprites;
    std::vector<std::string> normalSprites;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(goldCard);
        HX_FIELD(ornamentCard);
        HX_FIELD(workerCard);
        HX_FIELD(specialGuestCard);
        HX_FIELD(specialSprites);
        HX_FIELD(normalSprites);
    }

    int CardCount() const { return static_cast<int>(cards.size()); }
    engine::GameObject* Card(int i) const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    std::vector<engine::Handle<engine::GameObject>> cards;
};

}  // namespace hx
