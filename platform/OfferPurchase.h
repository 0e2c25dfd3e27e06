// The purchase as the remove-ads and novice offer panels run it.
#pragma once

#include <functional>

#include "data/save/ProductInfo.h"

namespace hx {

// Starts the product's purchase and logs "iap_shop_item_click" with its id; on success the tip
// PaymentSuccess, "payment_success" with the price text, then iOnPaid; on failure the tip
// PaymentFailed.
void BuyOffer(const ProductInfo& iProduct, std::function<void()> iOnPaid);

}  // namespace hx
