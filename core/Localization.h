// The game's access to the running language's texts: one engine::Localization table that the
// app loads at start-up and every player-facing text goes through.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Localization.h"

namespace hx {

class Localization {
  public:
    static Localization& Instance();
    // Drops the loaded table (tests).
    static void ResetInstance();

    engine::Localization& Table() { return table_; }

    // The text of the key, or empty when the table has none.
    std::string GetTranslation(std::string_view key);
    // The text of the key ({0}, {1} ... replaced by the parameters); the key itself when the
    // table has none.
    std::string Get(std::string_view key, const std::vector<std::string>& params = {});

  private:
    engine::Localization table_;
    static std::unique_ptr<Localization> instance_;
};

}  // namespace hx
