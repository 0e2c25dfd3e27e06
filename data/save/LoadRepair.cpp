/*
 * Gathers repairs as pairs of a description and a deferred action, so checking a record changes
 * nothing in it. Amount and InRange work out the nearest valid value and queue a change only when
 * it differs from the current one. Apply then backs up the stored text and runs the queue in the
 * order it was filled.
 */
#include "data/save/LoadRepair.h"

#include <algorithm>

#include "core/NumberUtil.h"
#include "data/save/StorageUtil.h"

namespace hx {

namespace {

// The shown form of a saved text in a repair line (a damaged text may be long or binary).
std::string Shown(std::string_view iText) {
    constexpr std::size_t kShown = 24;
    std::string shown = "\"";
    for (char c : iText.substr(0, kShown)) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative where
        // char is signed and turning into "?".
        shown += (static_cast<unsigned char>(c) < 0x20 || c == '"') ? '?' : c;
    }
    return shown + (iText.size() > kShown ? "...\"" : "\"");
}

}  // namespace

std::string LoadRepair::NearestAmount(std::string_view iText, std::string_view iEmpty) {
    if (iText.empty()) {
        return std::string(iEmpty);
    }
    if (NumberUtil::IsDigits(iText)) {
        return std::string(iText);
    }
    if (!NumberUtil::IsNumeric(iText) || iText.front() == '-') {
        return "0";
    }
    // For example "+12.7" loses its sign, then everything from the point, and gives "12". Without
    // a point, find returns npos and substr keeps the whole text.
    std::string_view whole = iText.front() == '+' ? iText.substr(1) : iText;
    whole = whole.substr(0, whole.find('.'));
    return NumberUtil::IsDigits(whole) ? std::string(whole) : "0";
}

void LoadRepair::Amount(const std::string& iWhat, std::string& ioValue, bool iEmptyAllowed) {
    // The queued setter holds a reference to the field, so the field must stay alive and in place
    // until Apply has run.
    Amount(
        iWhat, ioValue, [&ioValue](const std::string& v) { ioValue = v; }, iEmptyAllowed);
}

void LoadRepair::Amount(const std::string& iWhat, const std::string& iValue,
                        std::function<void(const std::string&)> iSet, bool iEmptyAllowed) {
    if (iValue.empty() && iEmptyAllowed) {
        return;
    }
    std::string nearest = NearestAmount(iValue);
    if (nearest == iValue) {
        return;
    }
    changes_.push_back({iWhat + " " + Shown(iValue) + " -> " + nearest,
                        [set = std::move(iSet), nearest] { set(nearest); }});
}

void LoadRepair::InRange(const std::string& iWhat, int& ioValue, int iMin, int iMax) {
    InRange(iWhat, ioValue, iMin, iMax, [&ioValue](int v) { ioValue = v; });
}

void LoadRepair::InRange(const std::string& iWhat, int iValue, int iMin, int iMax,
                         std::function<void(int)> iSet) {
    // std::clamp needs a lower bound no greater than the upper one. With iMin 0 and iMax -1, as
    // for the last index of an empty list, the range becomes 0 to 0 and a value of 5 gives 0.
    const int nearest = std::clamp(iValue, iMin, std::max(iMin, iMax));
    if (nearest == iValue) {
        return;
    }
    changes_.push_back({iWhat + " " + std::to_string(iValue) + " -> " + std::to_string(nearest),
                        [set = std::move(iSet), nearest] { set(nearest); }});
}

void LoadRepair::Other(const std::string& iWhat, std::function<void()> iApply) {
    changes_.push_back({iWhat, std::move(iApply)});
}

std::size_t LoadRepair::Apply() {
    if (changes_.empty()) {
        return 0;
    }
    std::string what;
    for (const Change& change : changes_) {
        what += (what.empty() ? "" : ", ") + change.what;
    }
    // Runs before the first change, so the text kept is still the unrepaired one.
    StorageUtil::KeepBeforeRepair(recordKey_, "values brought into range: " + what);
    for (const Change& change : changes_) {
        change.apply();
    }
    const std::size_t n = changes_.size();
    // Emptying the queue makes a second Apply return 0 instead of making another backup.
    changes_.clear();
    return n;
}

}  // namespace hx
