#pragma once

#include <string>
#include <string_view>

// Text helpers for the localized texts. The UTF-8 ones interpret only whole, well-formed
// sequences; any other byte (a stray continuation byte, a truncated or overlong sequence, an
// encoded surrogate) is copied through unchanged, so a damaged text never loses bytes or makes a
// read past its end.

// Simple (one code point to one code point) case mapping for the scripts the game ships or may
// ship: ASCII, Latin-1, Latin Extended-A, the common Latin Extended-B letters (Romanian, Croatian
// digraphs, Vietnamese horn letters), Latin Extended Additional, Greek, Cyrillic, Armenian and
// full-width Latin. Letters without a single-letter counterpart ("ß", "ŉ") stay as they are.
std::string Utf8ToUpper(std::string_view text);
std::string Utf8ToLower(std::string_view text);

// The text without the white space at both ends: ASCII white space and the Unicode space
// characters (no-break space, the typographic spaces, ideographic space, line and paragraph
// separators, next line).
std::string_view TrimWhiteSpace(std::string_view text);

// Every occurrence of `from` (searched left to right, not overlapping) replaced by `to`; an empty
// `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
