/*
 * Searches SVG text for things the game cannot draw and collects them as readable messages. It
 * works by plain string search, not by parsing XML, so lintSvg removes comments first to keep
 * disabled markup from being reported. It then checks the root size, the unsupported features, the
 * gradient coordinates and the outside references. Problems add up across these steps, but a
 * missing root or the first outside reference ends the run.
 */
#include "SvgLint.hpp"

#include <cctype>
#include <charconv>

namespace {

// Copies the text between comments, so "a<!--b-->c" gives "ac". A comment that is never closed
// swallows the rest of the text.
std::string stripComments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find("<!--", pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, open - pos));
    size_t close = text.find("-->", open + 4);
    if (close == std::string_view::npos) break;
    pos = close + 3;
  }
  return out;
}

// Value of attribute `name` inside one tag's text, if present.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Requiring a space before the name stops "width" from matching inside "stroke-width". A
    // rejected match moves the search on past it.
    bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t eq = pos + name.size();
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
    if (startsWord && eq < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[q], q + 1);
        if (end != std::string_view::npos) return std::string(tag.substr(q + 1, end - q - 1));
      }
      return std::nullopt;
    }
    pos += name.size();
  }
  return std::nullopt;
}

// A plain pixel length ("120" or "120px"); anything else cannot be a native size.
std::optional<int> pixelLength(const std::string& value) {
  double v = 0;
  // from_chars leaves end just after the number, and what follows is the unit. "120px" gives 120
  // and "px", while "50%" and "10em" are turned down below.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc() || v <= 0) return std::nullopt;
  std::string_view unit(end, value.data() + value.size() - end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  // Rounds to the nearest pixel, as v is positive here: 24.5 becomes 25.
  return static_cast<int>(v + 0.5);
}

struct Unsupported {
  std::string_view needle;
  std::string_view what;
};

// Needles match as bare substrings, so "<text" also finds "<textPath". Element and attribute forms
// share one description, which lets lintSvg report them once.
constexpr Unsupported kUnsupported[] = {
    {"<filter", "filter"},         {"filter=", "filter"},
    {"<mask", "mask"},             {"mask=", "mask"},
    {"<clipPath", "clip path"},    {"clip-path", "clip path"},
    {"<text", "text"},             {"<tspan", "text"},
    {"<style", "CSS style sheet"}, {"<use", "<use> reference"},
    {"<image", "embedded image"},  {"<pattern", "pattern"},
    {"<symbol", "symbol"},         {"<foreignObject", "foreign object"},
};

}  // namespace

SvgLintResult lintSvg(std::string_view raw) {
  SvgLintResult result;
  // The string_views taken below point into this string, so it must stay alive and unchanged until
  // the end.
  const std::string text = stripComments(raw);

  size_t root = text.find("<svg");
  size_t rootEnd = root == std::string::npos ? root : text.find('>', root);
  // Covers both a missing "<svg" and a root tag that never closes, since rootEnd is npos in either
  // case.
  if (rootEnd == std::string::npos) {
    result.problems.push_back("no <svg> root element");
    return result;
  }
  std::string_view rootTag(text.data() + root, rootEnd - root);
  // Pairs the attribute name with the field it fills, so width and height go through the same
  // checks. A field stays empty when its check fails.
  for (auto [name, slot] : {std::pair{"width", &result.width}, std::pair{"height", &result.height}}) {
    auto value = attribute(rootTag, name);
    if (!value) {
      result.problems.push_back(std::string("root has no ") + name + " (the native size)");
    } else if (!(*slot = pixelLength(*value))) {
      result.problems.push_back(std::string("root ") + name + " \"" + *value + "\" is not a pixel length");
    }
  }

  for (const auto& u : kUnsupported) {
    if (text.find(u.needle) != std::string::npos) {
      std::string msg = "uses a " + std::string(u.what) + ", which the game cannot draw";
      bool seen = false;
      for (const auto& p : result.problems) seen = seen || p == msg;
      if (!seen) result.problems.push_back(msg);
    }
  }

  // In bounding-box units the rasteriser reads plain numbers as pixels, so only
  // percentages put a gradient where it is meant to be.
  for (std::string_view open : {"<linearGradient", "<radialGradient"}) {
    size_t pos = 0;
    while ((pos = text.find(open, pos)) != std::string::npos) {
      size_t end = text.find('>', pos);
      if (end == std::string::npos) break;
      std::string_view tag(text.data() + pos, end - pos);
      // Moving on before the checks lets the continue below go straight to the next gradient.
      pos = end;
      auto units = attribute(tag, "gradientUnits");
      // Bounding-box units are the SVG default, so a gradient without this attribute is checked
      // too.
      if (units && *units == "userSpaceOnUse") continue;
      for (std::string_view coord : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        auto v = attribute(tag, coord);
        // x1="50%" passes and x1="0.5" is reported. The empty test must come first because back()
        // needs a character. One message per gradient is enough, hence the break.
        if (v && (v->empty() || v->back() != '%')) {
          result.problems.push_back("gradient " + std::string(coord) + "=\"" + *v +
                                    "\" must be a percentage (bounding-box units)");
          break;
        }
      }
    }
  }

  // Gradients may point at other gradients in the file; nothing may point outside it.
  for (std::string_view lead : {"href=\"", "href='", "url("}) {
    size_t pos = 0;
    while ((pos = text.find(lead, pos)) != std::string::npos) {
      pos += lead.size();
      // A reference starting with '#', as in url(#a), stays within the file.
      if (pos < text.size() && text[pos] != '#') {
        result.problems.push_back("refers to something outside the file");
        return result;
      }
    }
  }
  return result;
}
