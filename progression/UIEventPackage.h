// The event pack offer: the price of the running event's income pack (product "4001") and its
// purchase. The pack's grant (the running event's purchase record gets IncomeBuff, and
// "OnEventPurchaseSuccess" is raised) is registered with the product table at start, so a
// payment that lands after the panel closed still counts; the panel thanks the player, flies
// the effect to the shop button bar and closes. The pack is offered only while a running event
// has its purchase record (one is made for the event's related id when it is missing).
#pragma once

#include <optional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/ProductInfo.h"

namespace hx {

class EventPurchaseInfo;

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
    // The running event's purchase record, made for its related id when the event has none;
    // nullptr without a running event.
    static EventPurchaseInfo* CurrentPurchaseRecord();
    // The pack can be bought: a running event whose pack is not bought yet. Reads only.
    static bool Offered();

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
