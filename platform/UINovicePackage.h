// The novice packs: the first pack (product "3001") until it is bought, then the second
// ("3002"). The pack's gems and guests come from the product grant, which also raises
// "OnNovicePurchaseSuccess"; the panel thanks the player and closes with its closing clip.
#pragma once

#include <optional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/ProductInfo.h"

namespace engine {
class Animator;
}  // namespace engine

namespace hx {

class UINovicePackageData : public PanelData {};

class UINovicePackage : public Panel {
  public:
    static constexpr const char* NAME = "UINovicePackage";
    static constexpr const char* kFirstPack = "3001";
    static constexpr const char* kSecondPack = "3002";
    static constexpr const char* kCloseClip = "UI_CommonOut";

    // The pack on sale: the first until bought, then the second; none after both.
    static const char* PackOnSale();

    void OnClickPurchase();
    void OnClickClose();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void Fill();

    std::optional<ProductInfo> productInfo;
    engine::Animator* _anim = nullptr;
};

}  // namespace hx
