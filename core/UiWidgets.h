// Registers the shared UI widgets and small behaviours by class name, so panel layouts and
// object templates can place them. Safe to repeat.
#pragma once

namespace hx {

void RegisterUiWidgets();

}  // namespace hx
