#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Float <-> text in one fixed, locale-independent form: '.' as the decimal point, no grouping,
// the shortest digits that read back as the same float ("1.5", "2", "-0.25", "1e-07"; "inf",
// "-inf", "nan" for the non-finite values). Saved data uses it, so a value written under one
// process locale reads back under any other.
std::string FloatToText(float value);

// Reads the whole text as one float in the form above (also accepts any decimal or exponent
// spelling, e.g. "0.250", "2.5E3"). Leading or trailing characters, an empty text or a value
// beyond the float range yield nothing.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
