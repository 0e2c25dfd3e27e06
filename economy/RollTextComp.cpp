/*
 * Rolls a text towards a new amount: StartChange runs Roll as a routine, which writes its steps
 * through ShowValue and clears the routine id at the end, so Rolling turns false by itself.
 */
#include "economy/RollTextComp.h"

#include "core/NumberUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace hx {

void RollTextComp::Awake() {
    txt_gold = GetGameObject()->GetComponent<engine::ui::Text>();
    if (txt_gold == nullptr) {
        txt_gold = GetGameObject()->AddComponent<engine::ui::Text>();
    }
}

void RollTextComp::OnDestroy() {
    StopCoroutine();
}

void RollTextComp::StopCoroutine() {
    if (m_GolChangeCoroutine) {
        StopRoutine(m_GolChangeCoroutine);
        m_GolChangeCoroutine = {};
    }
}

void RollTextComp::StartChange() {
    m_GolChangeCoroutine = StartRoutine(Roll());
}

void RollTextComp::ShowValue(const std::string& iValue) {
    if (txt_gold != nullptr) {
        txt_gold->SetText(NumberUtil::UnitFormat(iValue) + formatText);
    }
}

engine::Routine RollTextComp::Roll() {
    // The step is the difference over the step count by the display rule (0 up to 0.9, 1 below
    // 1, else floored), on exact decimals so long amounts keep their digits.
    std::string step = "0";
    // With min 0 and max 103 the step is 20.6 floored to 20: the text shows 20, 40, 60, 80, 100
    // and then 103. A difference of 4 gives 0.8, so step 0: the text stays on min until the last
    // line jumps to max.
    if (NumberUtil::CmpBigInt(NumberUtil::RemoveZero(max), NumberUtil::RemoveZero(min)) > 0) {
        step = NumberUtil::CvtDecimal(NumberUtil::DecimalMulFactor(
            NumberUtil::GalaxySub(max, min), 1.0 / static_cast<double>(change_count)));
    }
    result = min;
    for (int i = 0; i < static_cast<int>(change_count); ++i) {
        result = NumberUtil::GalaxyAdd(result, step);
        // A step rounded up to 1 can overshoot, so the shown value is capped at max.
        ShowValue(NumberUtil::CompareTwoStringNum(result, max) >= 0 ? max : result);
        co_await engine::Seconds{change_time};
    }
    ShowValue(max);
    m_GolChangeCoroutine = {};
}

}  // namespace hx
