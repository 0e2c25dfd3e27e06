// One stat line of the builder's panels: the new value in unit notation followed by its unit,
// and the rise over the previous value in whole percent, hidden when the two texts are equal or
// the rise cannot be computed (a previous value of 0 or a value that is not a number).
#pragma once

#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace hx {

class LevelUpTip : public engine::Component {
  public:
    // Set in the template; when left empty, the children of these names are taken.
    engine::Handle<engine::ui::Text> txt_info;
    engine::Handle<engine::ui::Text> txt_up;

    template <class V>
    void Reflect(V& v) {
        v.Field("txt_info", txt_info);
        v.Field("txt_up", txt_up);
    }

    void init(const std::string& lastNum, const std::string& curNum, const std::string& info);
    // Empties the line (a level without its row).
    void Clear();
    // |cur - last| / last x 100 in single precision, rounded to a whole number; none for a last
    // value of 0 or values that are not numbers.
    static std::optional<long long> Rise(const std::string& lastNum, const std::string& curNum);
    std::string ValueText() const;
    std::string RiseText() const;
    bool RiseShown() const;

  protected:
    void Awake() override { Bind(); }

  private:
    void Bind();
};

}  // namespace hx
