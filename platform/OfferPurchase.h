// The purchase as the remove-ads and novice offer panels run it.
#pragma once

#include <functional>

#include "data/save/ProductInfo.h"

namespace hx {

// How an offer panel reports a payment.
struct OfferPurchaseStyle {
    // The tip PaymentSuccess on success (off where the grant shows its own popup).
    bool successTip = true;
    // "payment_success" carries the product id instead of the price text.
    bool paidByProduct = false;
};

// Starts the product's purchase and logs "iap_shop_item_click" with its id; on success the tip
// PaymentSuccess, "payment_success" with the price text (or product id), then iOnPaid; on
// failure the tip PaymentFailed.
void BuyOffer(const ProductInfo& iProduct, std::function<void()> iOnPaid,
              OfferPurchaseStyle iStyle = {});

}  // namespace hx
