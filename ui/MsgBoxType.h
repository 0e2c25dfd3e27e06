// The severity and the button layout of a message box.
#pragma once

namespace hx {

enum class MsgBoxType : int { Info = 0, Warning = 1, Error = 2 };

enum class MsgBoxStyle : int { Yes = 0, Ok = 1, Close = 2, Confirm = 3, NoAndYes = 4 };

}  // namespace hx
