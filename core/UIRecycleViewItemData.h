// The base of every record a recycle view shows: its sort key OrderValue, which the owner fills
// (ResetOrderValue recomputes it in the concrete record types).
#pragma once

#include <string>

#include "core/JsonDataBase.h"

namespace hx {

class UIRecycleViewItemData : public JsonDataBase {
  public:
    double OrderValue = 0.0;

    virtual void ResetOrderValue() {}
    // {"OrderValue": n}; concrete records give their own text.
    std::string ToString() const override;
};

}  // namespace hx
