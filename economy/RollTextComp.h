// A rolling gold figure: the text on the same object counts from min to max in change_count
// steps change_time seconds apart instead of jumping, and always ends exactly on max, followed
// by the suffix (the top bar's rate uses "/s"). The owner stops a running roll before starting
// a new one; destroying the component stops it too.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace hx {

class RollTextComp : public engine::Component {
  public:
    std::string max = "0";
    std::string min = "0";

    void SetFormatText(const std::string& iText) { formatText = iText; }
    void StartChange();
    void StopCoroutine();
    bool Rolling() const { return static_cast<bool>(m_GolChangeCoroutine); }
    const std::string& Result() const { return result; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Roll();
    void ShowValue(const std::string& iValue);

    std::string result = "0";
    float change_count = 5.0f;
    float change_time = 0.1f;
    engine::ui::Text* txt_gold = nullptr;
    engine::RoutineId m_GolChangeCoroutine;
    std::string formatText;
};

}  // namespace hx
