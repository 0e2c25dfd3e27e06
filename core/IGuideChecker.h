// A panel that a tutorial step waits for: the step ends once CheckGuideStepEnd answers true.
#pragma once

namespace hx {

class IGuideChecker {
  public:
    virtual ~IGuideChecker() = default;
    virtual bool CheckGuideStepEnd() = 0;
};

}  // namespace hx
