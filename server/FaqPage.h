// The help service's FAQ page that the game server serves at "/hxfaq/": content/faq/index.html,
// built into the server at compile time like its seeds.
#pragma once

#include <string>

namespace hx::server {

const std::string& FaqPage();

}  // namespace hx::server
