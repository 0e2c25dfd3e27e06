// A small loader of translated texts: one language's table, read from the tab-separated file
// "Localization/<Language>" of the built-in resources (the language named as the platform's
// language list spells it: "English", "ChineseSimplified" ...). Lines end in "\r\n", "\r" or
// "\n"; empty lines are skipped; the first line is a header; every other line is the key, a tab
// and the text (anything after a second tab is ignored; a later key replaces an earlier one).
// Texts may hold {0}, {1} ... placeholders.
//
// A language whose file is missing falls back to English once; a missing English file leaves
// the table empty with one error. A data line without a tab is skipped with a warning naming
// it, and invalid UTF-8 reads as U+FFFD.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace hx {

class LocalizationManager {
  public:
    static constexpr const char* kFolder = "Localization";
    static constexpr const char* defaultLanguage = "English";
    // The platform's general Chinese and its simplified form.
    static constexpr const char* kChinese = "Chinese";
    static constexpr const char* kChineseSimplified = "ChineseSimplified";

    static LocalizationManager& Instance();
    static void ResetInstance();

    // Loads the language's file on later frames (general Chinese reads ChineseSimplified).
    engine::Routine Load(std::string language);
    // The same at once, without taking general Chinese as simplified Chinese.
    void LoadSync(const std::string& language);

    // The key's text with the parameters put in; the key itself (with a warning) when the table
    // lacks it.
    std::string GetValue(const std::string& key, const std::vector<std::string>& params = {});

    // The language whose file filled the table ("" when none did).
    const std::string& LoadedLanguage() const { return _loaded; }
    std::size_t Size() const { return languageDic.size(); }
    bool Has(const std::string& key) const { return languageDic.count(key) > 0; }

    // Fills the table from the text of a language file (used by both loads).
    void Parse(std::string_view text, const std::string& source);

  private:
    // True when the resource file exists (nothing is logged).
    static bool Exists(const std::string& path);
    // The language to read: the asked one when its file exists, else English (with the
    // warning), else "" (with the error).
    std::string Choose(const std::string& language);

    std::map<std::string, std::string> languageDic;
    std::string _loaded;
    static std::unique_ptr<LocalizationManager> instance_;
};

}  // namespace hx
