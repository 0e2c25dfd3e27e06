/*
 * Fills an in-memory table from one language's file and answers text lookups from it. Both loads
 * clear the old table, let Choose settle which file to read, and hand its bytes to Parse; they
 * differ in that Load waits for an asset loader over frames while LoadSync fetches at once. Parse
 * repairs the encoding before it splits lines, so stored keys and texts are valid UTF-8. Until a
 * load has finished, GetValue finds nothing and returns the keys themselves.
 */
#include "core/LocalizationManager.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/localization/Localization.h"

namespace hx {

namespace {

constexpr const char* kTag = "LocalizationManager";

std::string ResourcePath(const std::string& language) {
    return std::string(LocalizationManager::kFolder) + "/" + language;
}

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // n is the sequence length the lead byte announces and min the smallest code point that
        // needs that length. A stray continuation byte matches no pattern and leaves n at 0, which
        // marks it invalid.
        std::size_t n = 0;
        std::uint32_t min = 0;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if ((c >> 5) == 0x6) {
            n = 2;
            min = 0x80;
        } else if ((c >> 4) == 0xE) {
            n = 3;
            min = 0x800;
        } else if ((c >> 3) == 0x1E) {
            n = 4;
            min = 0x10000;
        }
        // The length check comes before the loop reads ahead, so a sequence cut off at the end of
        // the text is rejected without reading past it.
        bool ok = n > 0 && i + n <= text.size();
        // The mask keeps the payload bits of the lead byte. For C3 A9, n is 2, the mask is 1F and
        // cp starts at 3; the loop then adds 29 hex, giving E9.
        std::uint32_t cp = ok ? (c & (0xFFu >> (n + 1))) : 0;
        for (std::size_t k = 1; ok && k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            ok = (b >> 6) == 0x2;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Rejects overlong forms, values above the Unicode range and surrogates. C0 80 decodes to
        // 0, below the minimum of 80 hex, so it fails although its bit patterns fit.
        ok = ok && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (ok) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still read. C0 80 therefore becomes two replacement characters.
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<LocalizationManager> LocalizationManager::instance_;

LocalizationManager& LocalizationManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<LocalizationManager>();
    }
    return *instance_;
}

void LocalizationManager::ResetInstance() {
    instance_.reset();
}

bool LocalizationManager::Exists(const std::string& path) {
    std::string error;
    return !engine::AssetManager::Instance()
                .Resolve(engine::AssetRequest::FromResources(path), &error)
                .empty();
}

std::string LocalizationManager::Choose(const std::string& language) {
    if (Exists(ResourcePath(language))) {
        return language;
    }
    // When English itself was asked for, its file has just been found missing, so the warning and
    // the second check are skipped.
    if (language != defaultLanguage) {
        GameLog::Warning(
            kTag, Format("load language:{0} error , use default:{1}", language, defaultLanguage));
        if (Exists(ResourcePath(defaultLanguage))) {
            return defaultLanguage;
        }
    }
    // No second fallback: without the English file the table stays empty.
    GameLog::Error(kTag, Format("load language:{0} error , the file {1} is missing", language,
                                ResourcePath(defaultLanguage)));
    return "";
}

// The language is taken by value because the routine's frame must hold its own copy across the
// wait. The manager has to outlive the routine, which writes to its members after resuming.
engine::Routine LocalizationManager::Load(std::string language) {
    languageDic.clear();
    _loaded.clear();
    if (language == kChinese) {
        language = kChineseSimplified;
    }
    const std::string chosen = Choose(language);
    if (chosen.empty()) {
        co_return;
    }
    std::unique_ptr<engine::AssetLoader> loader = engine::AssetLoader::Allocate();
    engine::AssetPtr file;
    // Capturing file by reference works because it lives in the routine's frame, which stays alive
    // during the wait.
    loader->AddResource(ResourcePath(chosen), [&file](bool iOk, const engine::AssetPtr& iAsset) {
        if (iOk) {
            file = iAsset;
        }
    });
    loader->LoadAsync();
    engine::AssetLoader* waiting = loader.get();
    co_await engine::Until{[waiting] { return !waiting->IsLoading(); }};
    if (file == nullptr) {
        GameLog::Error(kTag, Format("load language:{0} error , {1} could not be read", chosen,
                                    ResourcePath(chosen)));
    } else {
        Parse(file->Bytes(), ResourcePath(chosen));
        _loaded = chosen;
        GameLog::Info(kTag, "localization load finish.");
    }
    // Reached after success and failure alike, and only after Parse has used the bytes.
    engine::AssetLoader::Recycle(std::move(loader));
}

void LocalizationManager::LoadSync(const std::string& language) {
    languageDic.clear();
    _loaded.clear();
    const std::string chosen = Choose(language);
    if (chosen.empty()) {
        return;
    }
    std::string error;
    engine::AssetPtr file = engine::AssetManager::Instance().Fetch(
        engine::AssetRequest::FromResources(ResourcePath(chosen)), &error);
    if (file == nullptr) {
        GameLog::Error(kTag, Format("load language:{0} error , {1}", chosen, error));
        return;
    }
    Parse(file->Bytes(), ResourcePath(chosen));
    _loaded = chosen;
    GameLog::Info(kTag, "localization load finish.");
}

// Adds to the table without clearing it; both loads clear it first. The header is the first line
// that is not empty, even if blank lines come before it.
void LocalizationManager::Parse(std::string_view text, const std::string& source) {
    // The views below point into this string, so it must live until the loop ends.
    const std::string valid = ValidUtf8(text);
    std::string_view rest = valid;
    bool header = true;
    int lineNumber = 0;
    while (!rest.empty()) {
        // "\r\n", "\r" and "\n" each end a line.
        const std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        // Empty lines and the header count too, so the number in a warning matches the line in the
        // file.
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            GameLog::Warning(kTag, Format("{0} line {1} has no tab and is skipped: {2}", source,
                                          lineNumber, std::string(line)));
            continue;
        }
        std::string_view value = line.substr(tab + 1);
        // For "k", tab, "Hi", tab, "note" the value is first "Hi", tab, "note" and is then cut to
        // "Hi". Without a second tab the whole rest is kept.
        value = value.substr(0, value.find('\t'));
        languageDic[std::string(line.substr(0, tab))] = std::string(value);
    }
}

std::string LocalizationManager::GetValue(const std::string& key,
                                          const std::vector<std::string>& params) {
    auto found = languageDic.find(key);
    if (found == languageDic.end()) {
        GameLog::Warning(kTag, Format("don't find the key:{0}", key));
        return key;
    }
    return engine::Localization::Format(found->second, params);
}

}  // namespace hx
