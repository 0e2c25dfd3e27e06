// Texts by key for one language, read from <folder>/<Language>.json (a JSON object of key to
// text). Texts may hold {0}-style parameters. A missing key gives the key itself and a
// warning, once per key and language.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
  public:
    static constexpr const char* kDefaultLanguage = "English";

    // Loads <folder>/<language>.json. When that file is missing or unreadable, the default
    // language is loaded instead (with a warning). False when no table could be loaded; the
    // previous table is kept then.
    bool Load(const std::filesystem::path& folder, std::string_view language);
    // Loads one file as the table of the given language; false (logged) on any fault.
    bool LoadFile(const std::filesystem::path& file, std::string_view language);

    const std::string& Language() const { return language_; }
    std::size_t Size() const { return texts_.size(); }
    bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

    // The key's text with {0}, {1} ... replaced by the parameters; the key itself when the
    // table lacks it.
    std::string Get(std::string_view key, const std::vector<std::string>& params = {});

    // Composite-format substitution: {n} becomes params[n]; {{ and }} stand for braces;
    // a placeholder without a matching parameter, or one that is malformed, stays as written.
    static std::string Format(std::string_view text, const std::vector<std::string>& params);

  private:
    std::string language_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
