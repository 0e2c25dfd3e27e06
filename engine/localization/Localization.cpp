/*
 * Holds one language's texts in memory and answers lookups from them, filling in numbered
 * parameters. Load checks the language name, tries its file through LoadFile and falls back to the
 * default language; LoadFile replaces the table only once the whole file has been accepted. Get
 * reads the table that the last successful load left and passes a text it finds through Format.
 * The set of keys already warned about belongs to the loaded table, so each successful load
 * empties it.
 */
#include "engine/localization/Localization.h"

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"

namespace engine {
namespace {

// Language names become file names: letters, digits, '_' and '-' only.
bool ValidLanguage(std::string_view language) {
    // An empty name would give the file ".json". Neither '.' nor a path separator passes the loop
    // below, so the joined file name stays directly inside the folder.
    if (language.empty() || language.size() > 64) {
        return false;
    }
    for (char c : language) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Localization::LoadFile(const std::filesystem::path& file, std::string_view language) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("[Localization] cannot read " + file.string());
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json::Document root;
    if (json::Result parsed = json::JsonText::Parse(text, root); !parsed) {
        Log::Error("[Localization] " + file.string() + ": not valid JSON (" + parsed.error + ")");
        return false;
    }
    if (!root.is_object()) {
        Log::Error("[Localization] " + file.string() + ": expected an object of key to text");
        return false;
    }
    // The table is built aside and moved in only after every value has proved to be a string, so a
    // fault in the last entry still leaves the previous texts and language in place.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            Log::Error("[Localization] " + file.string() + ": the value of \"" + key +
                       "\" is not a text");
            return false;
        }
        texts[key] = value.get<std::string>();
    }
    texts_ = std::move(texts);
    language_ = std::string(language);
    // Keys missing from the old table may exist in the new one, and those missing again deserve a
    // warning for the new language.
    warned_.clear();
    Log::Info("[Localization] loaded " + std::to_string(texts_.size()) + " texts of " + language_);
    return true;
}

bool Localization::Load(const std::filesystem::path& folder, std::string_view language) {
    if (ValidLanguage(language)) {
        const auto file = folder / (std::string(language) + ".json");
        if (std::filesystem::is_regular_file(file)) {
            // LoadFile logs its own fault, so a failure here goes on to the default language
            // without a further message.
            if (LoadFile(file, language)) {
                return true;
            }
        } else {
            Log::Warning("[Localization] no texts for " + std::string(language) + " in " +
                         folder.string());
        }
    } else {
        Log::Error("[Localization] invalid language name \"" + std::string(language) + "\"");
    }
    // The default language was itself the one that failed, so a fallback would only read the same
    // file again.
    if (language == kDefaultLanguage) {
        return false;
    }
    Log::Warning("[Localization] using " + std::string(kDefaultLanguage) + " instead of " +
                 std::string(language));
    const auto fallback = folder / (std::string(kDefaultLanguage) + ".json");
    return LoadFile(fallback, kDefaultLanguage);
}

std::string Localization::Get(std::string_view key, const std::vector<std::string>& params) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (warned_.find(key) == warned_.end()) {
            warned_.emplace(key);
            Log::Warning("[Localization] missing text for key \"" + std::string(key) + "\"" +
                         (language_.empty() ? std::string() : " in " + language_));
        }
        // The bare key is returned without Format, so braces in a key stay as they are and the
        // parameters are ignored.
        return std::string(key);
    }
    return Format(it->second, params);
}

std::string Localization::Format(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Doubled braces are tested before placeholders: "{{0}}" gives '{', then the plain '0',
        // then '}', so the result is "{0}" and no parameter is inserted.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // j starts at i + 1, so j - i <= 6 admits six digits at most and index cannot pass
            // 999999. A seventh digit stands where '}' is expected, and the placeholder stays as
            // written.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i <= 6) {
                index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < text.size() && text[j] == '}' && index < params.size()) {
                // The parameter is appended to the output and not scanned again, so braces inside
                // it have no effect.
                out += params[index];
                i = j + 1;
                continue;
            }
        }
        // For a placeholder that was not accepted only its '{' is copied here; the following turns
        // copy the rest, so "{x}" comes out unchanged.
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace engine
