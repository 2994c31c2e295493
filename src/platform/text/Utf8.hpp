#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace gr::utf8 {

// Cleans text for layout: invalid sequences become U+FFFD, NUL is dropped,
// "\r\n", a lone '\r' and the other line separators (VT, FF, NEL, U+2028,
// U+2029) become '\n', and a tab becomes a space. Every byte offset in a
// TextLayout refers to the cleaned text.
std::string sanitize(std::string_view text);

// Decodes the code point at byte i of valid UTF-8 and moves i past it.
char32_t next(std::string_view text, std::size_t& i);

void append(std::string& out, char32_t c);

}  // namespace gr::utf8
