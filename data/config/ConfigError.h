// The one error type of the configuration reader, the cell parsers and the packer. Its text
// says what was being read (table, row and field once the table reader adds them).
#pragma once

#include <stdexcept>
#include <string>

namespace hx {

class ConfigError : public std::runtime_error {
  public:
    explicit ConfigError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace hx
