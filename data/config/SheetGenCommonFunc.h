// Parsers that turn the text of a list or dictionary cell into its value. Lists use one
// separator, dictionaries an entry separator and a key-value separator. A malformed number
// or a repeated dictionary key throws ConfigError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/OrderedMap.h"

namespace hx {

class SheetGenCommonFunc {
  public:
    static std::vector<int32_t> GetListInt(std::string_view str, char split);
    static std::vector<float> GetListFloat(std::string_view str, char split);
    static std::vector<std::string> GetListString(std::string_view str, char split);

    static OrderedMap<int32_t, int32_t> GetDictIntInt(std::string_view str, char split1,
                                                      char split2);
    static OrderedMap<int32_t, float> GetDictIntFloat(std::string_view str, char split1,
                                                      char split2);
    static OrderedMap<int32_t, std::string> GetDictIntString(std::string_view str, char split1,
                                                             char split2);
    static OrderedMap<std::string, int32_t> GetDictStringInt(std::string_view str, char split1,
                                                             char split2);
    static OrderedMap<std::string, float> GetDictStringFloat(std::string_view str, char split1,
                                                             char split2);
    static OrderedMap<std::string, std::string> GetDictStringString(std::string_view str,
                                                                    char split1, char split2);

    // Decimal integer with optional sign and surrounding white space, in int32 range.
    static int32_t ParseInt(std::string_view text);
    // Decimal float with optional sign, '.' as decimal point and optional exponent, finite.
    static float ParseFloat(std::string_view text);
};

}  // namespace hx
