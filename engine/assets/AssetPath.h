// Checks for asset names and paths that come from data, so none can reach outside the asset root.
// Bundle names and asset names inside a bundle are single names: no separator at all. Resource and
// streaming paths are relative paths with "/" between non-empty parts. Neither may be absolute,
// hold "." or ".." as a part, a backslash, a colon or a control character.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AssetPath {
  public:
    // An empty string when the name is acceptable, else the reason it is refused.
    static std::string CheckName(std::string_view name);
    static std::string CheckRelativePath(std::string_view path);

    // ASCII case-insensitive equality (asset names are matched without regard to case).
    static bool SameName(std::string_view a, std::string_view b);
    static std::string Lower(std::string_view text);
};

}  // namespace engine
