/*
 * Hides the values of a fixed set of keys in text bound for logs. Mask parses the text and walks
 * the tree when it is a JSON object or array, and otherwise scans it as plain text. Preview masks
 * a short text whole, but cuts a long one first and then scans the piece. Tree walk and scan share
 * one key table and keep no state between calls.
 */
#include "net/LogMask.h"

#include <array>

#include "engine/json/JsonText.h"

namespace hx {

namespace {

constexpr std::array<std::string_view, 6> kMaskedKeys = {
    "token", "install_key", "device_id", "platform_uid", "fcm_token", "Authorization"};

// Edits the tree in place, depth first. A masked key loses its whole value, even an object or
// array, so nothing below it is visited. A null stays null, which lets a log still show that no
// value was there.
void MaskDocument(engine::json::Document& doc) {
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (LogMask::IsMaskedKey(it.key()) && !it.value().is_null()) {
                it.value() = std::string(LogMask::kHidden);
            } else {
                MaskDocument(it.value());
            }
        }
    } else if (doc.is_array()) {
        for (auto& item : doc) {
            MaskDocument(item);
        }
    }
}

// Text that is not JSON (a cut-off reply, a report text holding JSON pieces): masks each
// "key" followed by a colon and a quoted value.
std::string MaskLoose(std::string_view text) {
    std::string out(text);
    for (std::string_view key : kMaskedKeys) {
        // The quotes belong to the search text, so the pass for "token" does not hit the end of
        // "fcm_token".
        std::string quoted(1, '"');
        quoted.append(key).push_back('"');
        std::size_t at = 0;
        while ((at = out.find(quoted, at)) != std::string::npos) {
            std::size_t p = at + quoted.size();
            while (p < out.size() &&
                   (out[p] == ' ' || out[p] == '\n' || out[p] == '\t' || out[p] == '\r')) {
                ++p;
            }
            if (p >= out.size() || out[p] != ':') {
                at += quoted.size();
                continue;
            }
            ++p;
            while (p < out.size() &&
                   (out[p] == ' ' || out[p] == '\n' || out[p] == '\t' || out[p] == '\r')) {
                ++p;
            }
            if (p >= out.size() || out[p] != '"') {
                at += quoted.size();
                continue;
            }
            std::size_t end = p + 1;
            while (end < out.size() && out[end] != '"') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the value. The step may pass the end of the text, which the clamp below catches:
                // "token":"abc with no closing quote becomes "token":"***".
                end += out[end] == '\\' ? 2 : 1;
            }
            const std::size_t stop = end < out.size() ? end + 1 : out.size();
            std::string replacement(1, '"');
            replacement.append(LogMask::kHidden).push_back('"');
            out.replace(p, stop - p, replacement);
            at = p + replacement.size();
        }
    }
    return out;
}

}  // namespace

bool LogMask::IsMaskedKey(std::string_view key) {
    for (std::string_view masked : kMaskedKeys) {
        if (key == masked) {
            return true;
        }
    }
    return false;
}

std::string LogMask::Mask(std::string_view text) {
    if (text.empty()) {
        return std::string(text);
    }
    engine::json::Document doc;
    if (engine::json::JsonText::Parse(text, doc) && (doc.is_object() || doc.is_array())) {
        MaskDocument(doc);
        return engine::json::JsonText::Write(doc);
    }
    return MaskLoose(text);
}

std::string LogMask::Preview(std::string_view text) {
    if (text.size() <= kPreviewBytes) {
        return Mask(text);
    }
    std::size_t cut = kPreviewBytes;
    // Reading text[cut] is in range because the text is longer than cut here. If byte 256 is the
    // second byte of a two-byte character, cut drops to 255 and the whole character is left out.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;  // not inside a UTF-8 sequence
    }
    // The cut text is no JSON: its masked pairs are masked to its end, a value cut off too.
    std::string shown = std::to_string(text.size());
    shown.append(" bytes: ").append(MaskLoose(text.substr(0, cut))).append("...");
    return shown;
}

}  // namespace hx
