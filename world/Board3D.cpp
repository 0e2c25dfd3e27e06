/*
 * Each Update asks ReleaseTap for a release on Board and, on a hit, logs it and calls OnTouched if
 * set.
 */
#include "world/Board3D.h"

#include "core/LoggingBehaviour.h"
#include "world/ReleaseTap.h"

namespace hx {

void Board3D::Update() {
    if (ReleaseTap::Test(_updateCallCount, Board.Get(),
                         {.needTapFlag = false, .anyHit = true, .needActiveCamera = true})) {
        LoggingBehaviour::I(this, "Update():点中看板！！");
        if (OnTouched) {
            OnTouched();
        }
    }
}

}  // namespace hx
