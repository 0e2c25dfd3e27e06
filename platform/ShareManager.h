// The share texts: for a worker (kind 0), a builder (1) or a building (2) and an id, the text
// of the remote global configuration entry "shareConfig": an object whose member "worker",
// "builder" or "build" maps the id in decimal to the text. Without that entry, member or id,
// the built-in invitation with the game's share link. Each look-up that finds a configuration
// logs "start_custom_share" with the member's name and the id ("builder7"; an unknown kind
// logs an empty type).
#pragma once

#include <string>

namespace hx {

enum class EShareType : int { UNLOCK_WORKER = 0, UNLOCK_BUILDER = 1, UNLOCK_BUILDING = 2 };

class ShareManager {
  public:
    // The address the built-in invitation names (a setting).
    static inline std::string shareLink = "https://halvornix.example/invite";

    // "I couldn't stop playing this game. Come and join me!", two blanks and the share link.
    static std::string DefaultText();
    static std::string getShareLink(int iKind, int iId);
};

}  // namespace hx
