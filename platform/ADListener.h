// Receives the rewarded ad's status text from the platform and answers the pending rewarded
// video listener (UIHelp::adlistener) once: true for "close", false for any other status.
#pragma once

#include <string>

namespace hx {

class ADListener {
  public:
    static void adCallback(const std::string& iLog);
};

}  // namespace hx
