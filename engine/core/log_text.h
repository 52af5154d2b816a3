#pragma once

#include <string>
#include <string_view>

namespace engine {

// Outside text (a file's keys and values, file names, command-line words, ...) made safe to put
// into a log line. Log lines reach terminals, which obey escape sequences, and the console and
// the in-game log read rich-text tags, so a hostile file could recolour or hide warnings, move
// the cursor or rename the terminal. Everything that could act is written out as an escape:
//   - control characters (C0, DEL and C1) as \n, \r, \t or \xNN / \u{NNNN};
//   - the characters that reorder text on screen (bidirectional overrides and isolates) as
//     \u{NNNN};
//   - bytes that are not UTF-8 as \xNN;
//   - '<', which could open a rich-text tag, as \x3c; and the backslash itself as \\.
// Every other character, in any script, is kept as it is.
std::string EscapeForLog(std::string_view text);

}  // namespace engine
