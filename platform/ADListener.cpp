#include "platform/ADListener.h"

#include "core/UIHelp.h"

namespace hx {

void ADListener::adCallback(const std::string& iLog) {
    UIHelp::BoolListener listener = std::move(UIHelp::adlistener);
    UIHelp::adlistener = nullptr;
    if (listener) {
        listener(iLog == "close");
    }
}

}  // namespace hx
