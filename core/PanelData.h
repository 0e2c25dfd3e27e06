// Input records of panels. The manager treats a record as opaque: the same object goes to the
// panel's Init and Open, and a closing panel hands its current record back.
#pragma once

#include <memory>

namespace hx {

// The marker of every panel input record.
class IUIData {
  public:
    virtual ~IUIData() = default;
};

// The base of each panel's own input record.
class PanelData : public IUIData {};

using UIDataPtr = std::shared_ptr<IUIData>;

}  // namespace hx
