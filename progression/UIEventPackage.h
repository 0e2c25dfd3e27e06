// The event pack offer: the price of the running event's income pack (product "4001") and its
// purchase. The pack's grant (the running event's purchase record gets IncomeBuff, and
// "OnEventPurchaseSuccess" is raised) is registered with the product table at start, so a
// payment that lands after the panel closed still counts; the panel thanks the player, flies
// the effect to the shop button bar and closes.
#pragma once

#include <optional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/ProductInfo.h"

namespace hx {

class UIEventPackageData : public PanelData {};

class UIEventPackage : public Panel {
  public:
    static constexpr const char* NAME = "UIEventPackage";
    static constexpr const char* kProductId = "4001";

    // Registers the pack's grant with the product table.
    static void RegisterProductGrant();
    // The pack's grant: IncomeBuff on the running event's purchase record (none found: nothing
    // stored, with a warning), then "OnEventPurchaseSuccess".
    static void GrantIncomeBuff();

    void UpdateUI();
    // The buy button.
    void Purchase();
    const std::optional<ProductInfo>& Product() const { return productInfo; }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void OnPurchaseSuccess();
    void OnPurchaseFailed();

    std::optional<ProductInfo> productInfo;
};

}  // namespace hx
