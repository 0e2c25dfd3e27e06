/*
 * Reads typed, bounded fields out of a JSON request body and turns a wrong one into an ApiError
 * whose message names the key. The getters look their key up through Find, so an absent field and
 * a null one both give the fallback, an empty value or a null pointer; Require is what makes a
 * field mandatory. Gold and ParseId work on a text the caller already holds, and ParseId answers
 * false where the others throw.
 */
#include "server/RequestFields.h"

#include <charconv>
#include <variant>

#include "core/ProfileName.h"

namespace hx::server {

namespace {

// Never returns, so the code after a failed check can use the value as already checked. A key of
// count gives a message such as "count" is out of range.
[[noreturn]] void Bad(std::string_view key, std::string_view why) {
    throw ApiError{RequestFields::kParamsError, "\"" + std::string(key) + "\" " + std::string(why)};
}

// The integer iValue holds within [min, max]; otherwise why it does not ("must be an integer"
// or "is out of range"). An unsigned value past max is out of range, not wrapped.
std::variant<std::int64_t, const char*> CheckedInt(const engine::json::Document& iValue,
                                                   std::int64_t min, std::int64_t max) {
    if (!iValue.is_number_integer()) {
        return "must be an integer";
    }
    // Compared as unsigned before the conversion below: 18446744073709551615 would turn into -1
    // there and pass with a min of -1.
    if (iValue.is_number_unsigned() &&
        iValue.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        return "is out of range";
    }
    const auto number = iValue.get<std::int64_t>();
    if (number < min || number > max) {
        return "is out of range";
    }
    return number;
}

}  // namespace

const engine::json::Document* RequestFields::Find(std::string_view key) const {
    auto found = body_.find(std::string(key));
    // Null counts as absent here, so Has and Require treat it the same way.
    if (found == body_.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

bool RequestFields::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

bool RequestFields::SingleLine(std::string_view text) {
    for (char c : text) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below
        // 0x20 without this cast. Tabs and line breaks are refused, and an empty text passes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

// The limit counts bytes, not characters, and the fallback is returned without any check.
std::string RequestFields::Text(std::string_view key, std::size_t maxBytes,
                                std::string fallback) const {
    const engine::json::Document* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Bad(key, "must be a text");
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (text.size() > maxBytes) {
        Bad(key, "is longer than " + std::to_string(maxBytes) + " bytes");
    }
    if (!SingleLine(text)) {
        Bad(key, "holds control characters");
    }
    return text;
}

std::string RequestFields::Nickname(std::string_view key) const {
    constexpr std::size_t kMaxNicknameBytes = 64;
    // A text over the limit is refused, not shortened: Cut only gets what Text let through, which
    // is empty when the field is absent.
    return ProfileName::Cut(Text(key, kMaxNicknameBytes));
}

// Sets no length limit and lets control characters through, so a text of several lines passes; any
// bound is up to the caller. An absent field and an empty text look the same.
std::string RequestFields::AnyText(std::string_view key) const {
    const engine::json::Document* value = Find(key);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        Bad(key, "must be a text");
    }
    return value->get<std::string>();
}

// The fallback may lie outside min and max, which lets a caller tell an absent field from a given
// one.
std::int64_t RequestFields::Int(std::string_view key, std::int64_t min, std::int64_t max,
                                std::int64_t fallback) const {
    const engine::json::Document* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    const auto checked = CheckedInt(*value, min, max);
    if (const char* const* why = std::get_if<const char*>(&checked)) {
        Bad(key, *why);
    }
    return std::get<std::int64_t>(checked);
}

std::vector<std::int64_t> RequestFields::IntList(std::string_view key, std::size_t maxItems,
                                                 std::int64_t min, std::int64_t max) const {
    const engine::json::Document* value = Find(key);
    std::vector<std::int64_t> items;
    if (value == nullptr) {
        return items;
    }
    if (!value->is_array()) {
        Bad(key, "must be a list of integers");
    }
    // Checked before the loop, so an oversized list is refused before an entry is read.
    if (value->size() > maxItems) {
        Bad(key, "has more than " + std::to_string(maxItems) + " entries");
    }
    for (const auto& item : *value) {
        const auto checked = CheckedInt(item, min, max);
        // One bad entry refuses the whole list, with the same message for a wrong type and a wrong
        // range. Order and duplicates are kept.
        if (!std::holds_alternative<std::int64_t>(checked)) {
            Bad(key, "must be a list of integers in range");
        }
        items.push_back(std::get<std::int64_t>(checked));
    }
    return items;
}

std::vector<std::string> RequestFields::TextList(std::string_view key, std::size_t maxItems,
                                                 std::size_t maxBytes) const {
    const engine::json::Document* value = Find(key);
    std::vector<std::string> items;
    if (value == nullptr) {
        return items;
    }
    if (!value->is_array()) {
        Bad(key, "must be a list of texts");
    }
    if (value->size() > maxItems) {
        Bad(key, "has more than " + std::to_string(maxItems) + " entries");
    }
    for (const auto& item : *value) {
        if (!item.is_string()) {
            Bad(key, "must be a list of texts");
        }
        // A reference, so an overlong entry is refused before it is copied.
        const std::string& text = item.get_ref<const std::string&>();
        if (text.size() > maxBytes || !SingleLine(text)) {
            Bad(key, "holds an entry that is too long or has control characters");
        }
        items.push_back(text);
    }
    return items;
}

const engine::json::Document* RequestFields::Object(std::string_view key) const {
    const engine::json::Document* value = Find(key);
    if (value != nullptr && !value->is_object()) {
        Bad(key, "must be an object");
    }
    return value;
}

// The pointers lead into the body, so they hold only while it is alive and unchanged.
std::vector<const engine::json::Document*> RequestFields::ObjectList(std::string_view key,
                                                                     std::size_t maxItems) const {
    std::vector<const engine::json::Document*> items;
    const engine::json::Document* value = Find(key);
    if (value == nullptr) {
        return items;
    }
    if (!value->is_array()) {
        Bad(key, "must be a list");
    }
    if (value->size() > maxItems) {
        Bad(key, "has more than " + std::to_string(maxItems) + " entries");
    }
    // Must stay a reference: the address of a copy would dangle after each turn.
    for (const auto& item : *value) {
        if (!item.is_object()) {
            Bad(key, "must be a list of objects");
        }
        items.push_back(&item);
    }
    return items;
}

// Looks at presence only: an empty text, 0 or an empty list passes.
void RequestFields::Require(std::string_view key) const {
    if (!Has(key)) {
        Bad(key, "is missing");
    }
}

// The amount stays a text, so its size isn't bound by an integer type. Leading zeros count towards
// maxDigits: "0070" is refused with a limit of 3 and gives "70" with 4. The key serves only the
// error message.
std::string RequestFields::Gold(std::string_view text, std::size_t maxDigits,
                                std::string_view key) {
    if (text.empty() || text.size() > maxDigits) {
        Bad(key, "must be 1 to " + std::to_string(maxDigits) + " digits");
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            Bad(key, "must hold digits only");
        }
    }
    const std::size_t first = text.find_first_not_of('0');
    // A text of zeros alone has no other digit to start from and becomes "0".
    return first == std::string_view::npos ? "0" : std::string(text.substr(first));
}

bool RequestFields::ParseId(std::string_view text, std::int64_t& out) {
    // Eighteen digits reach 999999999999999999 at most, which fits in 64 signed bits, so the
    // conversion can't overflow. Refusing a leading zero rules out 0 itself and leaves each id one
    // spelling: "7" passes, "07" doesn't.
    if (text.empty() || text.size() > 18 || text.front() == '0') {
        return false;
    }
    // from_chars alone would accept "-5" and would read "12a" as 12. On a false return, out keeps
    // its old value.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

}  // namespace hx::server
