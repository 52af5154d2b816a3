#pragma once

#include <string>

namespace app_testing {

// What a keyboard and a window manager do to the top-level window titled `title` on the X
// display `display` (":N"). Each answers false, with the reason in `error`, when there is no such
// display or window yet. Kept apart from the tests so that Xlib's macros (None, Bool, Status)
// never meet their code.

// Gives the window the keyboard focus and presses and releases the key of that X key name
// ("Return", "Escape").
bool PressKey(const std::string& display, const std::string& title, const std::string& key,
              std::string* error);

// Asks the window to close, as the close button of its frame does: WM_DELETE_WINDOW.
bool AskToClose(const std::string& display, const std::string& title, std::string* error);

}  // namespace app_testing
