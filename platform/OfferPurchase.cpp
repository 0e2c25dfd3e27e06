/*
 * Runs an offer purchase through UIHelp::Purchase, with the reporting and the grant placed in its
 * result callbacks.
 */
#include "platform/OfferPurchase.h"

#include <string>
#include <utility>

#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "platform/QelSdk.h"

namespace hx {

void BuyOffer(const ProductInfo& iProduct, std::function<void()> iOnPaid,
              OfferPurchaseStyle iStyle) {
    // Chosen now and captured by value, so the success callback does not depend on iProduct or
    // iStyle still existing when it runs.
    const std::string paidType =
        iStyle.paidByProduct ? iProduct.product_id : iProduct.product_price;
    UIHelp::Purchase(
        iProduct.product_id, iProduct.product_price, iProduct.product_name,
        [paidType, tip = iStyle.successTip, paid = std::move(iOnPaid)](const std::string&) {
            if (tip) {
                UIHelp::ShowTip(PopTipsType::PaymentSuccess);
            }
            QelSdkEvent success;
            success.type = paidType;
            QelSdk::logEvent("payment_success", success);
            // An empty iOnPaid is allowed; the tip and the event still happen.
            if (paid) {
                paid();
            }
        },
        [](const std::string&) { UIHelp::ShowTip(PopTipsType::PaymentFailed); });
    QelSdkEvent click;
    click.type = iProduct.product_id;
    QelSdk::logEvent("iap_shop_item_click", click);
}

}  // namespace hx
