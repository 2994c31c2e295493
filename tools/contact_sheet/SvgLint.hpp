#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the game's SVG rasteriser will not draw, found by reading the file text.
// The rasteriser skips such things silently, so a sprite would just look wrong.
struct SvgLintResult {
  std::optional<int> width;   // root width attribute, native pixels
  std::optional<int> height;  // root height attribute, native pixels
  std::vector<std::string> problems;
};

SvgLintResult lintSvg(std::string_view text);
