// The range checks of a load over one stored record: every amount that must be a whole,
// non-negative decimal (gold, resources, prices) and every count and index with its bounds is
// checked, the values out of range are gathered, and then, when any is, the record's stored text
// is kept under its backup key (StorageUtil::KeepBeforeRepair, which also tells the load
// report) before each value is set to the nearest valid one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class LoadRepair {
  public:
    explicit LoadRepair(std::string iRecordKey) : recordKey_(std::move(iRecordKey)) {}
    LoadRepair(const LoadRepair&) = delete;
    LoadRepair& operator=(const LoadRepair&) = delete;

    // The nearest whole, non-negative decimal to a saved amount: digits stay as they are; a
    // leading "+" goes, a fraction is cut off, a negative number is "0", and so is a text that
    // is no number at all. An empty text is iEmpty (an empty reserve means "not yet filled").
    static std::string NearestAmount(std::string_view iText, std::string_view iEmpty = "0");

    // An amount held in a field, or behind a setter.
    void Amount(const std::string& iWhat, std::string& ioValue, bool iEmptyAllowed = false);
    void Amount(const std::string& iWhat, const std::string& iValue,
                std::function<void(const std::string&)> iSet, bool iEmptyAllowed = false);
    // A count or index within [iMin, iMax].
    void InRange(const std::string& iWhat, int& ioValue, int iMin, int iMax);
    void InRange(const std::string& iWhat, int iValue, int iMin, int iMax,
                 std::function<void(int)> iSet);
    // Any other repair: iWhat says what changes, iApply changes it.
    void Other(const std::string& iWhat, std::function<void()> iApply);

    bool Empty() const { return changes_.empty(); }
    // Keeps the stored text and applies the repairs gathered (nothing when there are none).
    // The number of values repaired.
    std::size_t Apply();

  private:
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    std::string recordKey_;
    std::vector<Change> changes_;
};

}  // namespace hx
