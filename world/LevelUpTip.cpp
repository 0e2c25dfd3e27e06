/*
 * Fills one stat line from two numbers passed as text: the new value is formatted with its unit,
 * and its change against the old one becomes a whole percentage. init and Clear call Bind
 * themselves, so they do not depend on Awake having run. Rise returns nothing for input it cannot
 * use, which init turns into a hidden text object.
 */
#include "world/LevelUpTip.h"

#include <cmath>
#include <cstdlib>

#include "core/NumberUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace hx {

namespace {

std::optional<double> Parse(const std::string& iText) {
    if (iText.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double v = std::strtod(iText.c_str(), &end);
    // The whole text must be a number: "12" passes, "12a" stops at the letter and is refused, and
    // "inf" or "nan" fail the finite check.
    if (*end != '\0' || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

void BindText(engine::GameObject& iRoot, engine::Handle<engine::ui::Text>& ioText,
              const char* iName) {
    if (ioText.Get() != nullptr) {
        return;
    }
    if (engine::Transform* t = iRoot.GetTransform().Find(iName)) {
        ioText = t->GetGameObject().GetComponent<engine::ui::Text>();
    }
}

}  // namespace

void LevelUpTip::Bind() {
    BindText(*GetGameObject(), txt_info, "txt_info");
    BindText(*GetGameObject(), txt_up, "txt_up");
}

std::optional<long long> LevelUpTip::Rise(const std::string& lastNum, const std::string& curNum) {
    const std::optional<double> last = Parse(lastNum);
    const std::optional<double> cur = Parse(curNum);
    if (!last || !cur || *last == 0.0) {
        return std::nullopt;
    }
    // The sign is lost: 200 to 250 and 200 to 150 both give 25.
    const float rise = static_cast<float>(std::fabs((*cur - *last) / *last * 100.0));
    // A finite double can still exceed the range of float, and llround has no valid result for
    // infinity.
    if (!std::isfinite(rise)) {
        return std::nullopt;
    }
    return std::llround(rise);
}

void LevelUpTip::init(const std::string& lastNum, const std::string& curNum,
                      const std::string& info) {
    Bind();
    if (engine::ui::Text* value = txt_info.Get()) {
        value->SetText(NumberUtil::UnitFormat(curNum) + info);
    }
    engine::ui::Text* up = txt_up.Get();
    if (up == nullptr) {
        return;
    }
    // A previous value of 0 has no rise in percent: the line shows none rather than dividing.
    const std::optional<long long> rise = lastNum == curNum ? std::nullopt : Rise(lastNum, curNum);
    // Equal texts hide the object, but different texts of equal value, such as 5 and 5.0, give a
    // rise of 0 and show 0%.
    up->GetGameObject()->SetActive(rise.has_value());
    if (rise) {
        std::string shown = std::to_string(*rise);
        shown += '%';
        up->SetText(std::move(shown));
    }
}

void LevelUpTip::Clear() {
    Bind();
    if (engine::ui::Text* value = txt_info.Get()) {
        value->SetText("");
    }
    if (engine::ui::Text* up = txt_up.Get()) {
        up->GetGameObject()->SetActive(false);
    }
}

std::string LevelUpTip::ValueText() const {
    const engine::ui::Text* t = txt_info.Get();
    return t != nullptr ? t->GetText() : std::string();
}

// Hiding does not erase the text, so an earlier percentage may still come back; RiseShown tells
// whether it counts.
std::string LevelUpTip::RiseText() const {
    const engine::ui::Text* t = txt_up.Get();
    return t != nullptr ? t->GetText() : std::string();
}

bool LevelUpTip::RiseShown() const {
    const engine::ui::Text* t = txt_up.Get();
    // ActiveSelf looks at the object's own switch, so a closed parent panel does not change the
    // answer.
    return t != nullptr && t->GetGameObject()->ActiveSelf();
}

}  // namespace hx
