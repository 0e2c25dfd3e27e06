// Payment calls of the platform SDK; the order map goes to the host as a hash map.
#pragma once

#include "platform/PlatformBridge.h"

namespace hx {

class PaymentInterface {
  public:
    static PaymentInterface& getInstance();
    void payForProduct(const BridgeMap& iDict);
    void thirdPay(const BridgeMap& iDict);
};

}  // namespace hx
