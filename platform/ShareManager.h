// The share texts: for a worker (kind 0), a builder (1) or a build (2) and an id, the text of the
// remote global configuration entry "shareConfig" under the kind's key ("worker", "builder",
// "build"), with {0} standing for the id; without that entry a built-in invitation with the
// game's share link. Least form: the share sheet and its answer come with the platform
// services' work.
#pragma once

#include <string>

namespace hx {

class ShareManager {
  public:
    static constexpr const char* kShareLink = "https://halvornix.example/invite";

    static std::string getShareLink(int iKind, int iId);
};

}  // namespace hx
