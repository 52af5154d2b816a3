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
//   - '<', which could open a rich-text tag, as \x3c.
// Every other character, in any script, is kept as it is. The backslash is kept too: the
// localization tables write line breaks as a backslash and an "n", and their log lines stay as
// the files have them; an escape is therefore told from the same letters in the text only by
// context, which is fine for a log meant for people.
std::string EscapeForLog(std::string_view text);

}  // namespace engine
