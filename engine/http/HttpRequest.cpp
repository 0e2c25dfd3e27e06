/*
 * Returns a handle's response, or one lasting blank response when empty.
 */
#include "engine/http/HttpRequest.h"

namespace engine {

const HttpResponse& HttpRequest::Response() const {
    static const HttpResponse kEmpty;
    return state_ ? state_->response : kEmpty;
}

}  // namespace engine
