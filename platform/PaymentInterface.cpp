/*
 * Forwards both payment calls to the host class PlatformSdk names; invoke's text answer is
 * dropped, and without a bridge instance the call does nothing.
 */
#include "platform/PaymentInterface.h"

#include "platform/PlatformSdk.h"

namespace hx {

PaymentInterface& PaymentInterface::getInstance() {
    static PaymentInterface instance;
    return instance;
}

void PaymentInterface::payForProduct(const BridgeMap& iDict) {
    if (PlatformBridge* bridge = PlatformBridge::Instance()) {
        bridge->invoke(PlatformSdk::PLATFORM_CLASSNAME, "payForProduct", {BridgeArg(iDict)});
    }
}

void PaymentInterface::thirdPay(const BridgeMap& iDict) {
    if (PlatformBridge* bridge = PlatformBridge::Instance()) {
        bridge->invoke(PlatformSdk::PLATFORM_CLASSNAME, "thirdPay", {BridgeArg(iDict)});
    }
}

}  // namespace hx
