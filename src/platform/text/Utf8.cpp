/*
 * Converts between UTF-8 bytes and code points with ICU's macros. sanitize() decodes raw input,
 * replaces or drops what layout can't use and re-encodes the rest through append(), so that next()
 * can walk the result.
 */
#include "platform/text/Utf8.hpp"

#include <unicode/utf8.h>

namespace gr::utf8 {

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        // Moves i past the sequence and makes c negative if it is malformed. The cases below
        // compare code points, not bytes, so 0x85 matches the byte pair C2 85.
        U8_NEXT(s, i, length, c);
        switch (c) {
            case 0: break;
            case '\r':
                if (i < length && s[i] == '\n') ++i;
                out += '\n';
                break;
            case '\v': case '\f': case 0x85: case 0x2028: case 0x2029: out += '\n'; break;
            case '\t': out += ' '; break;
            default: append(out, c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
        }
    }
    return out;
}

char32_t next(std::string_view text, std::size_t& i) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    auto pos = static_cast<int32_t>(i);
    UChar32 c;
    // Reads a byte before checking the length, so i must be below text.size().
    U8_NEXT(s, pos, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(pos);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

void append(std::string& out, char32_t c) {
    uint8_t buf[U8_MAX_LENGTH];
    int32_t n = 0;
    // Does no checking: c must be a valid code point, which sanitize() ensures by passing U+FFFD
    // for bad input.
    U8_APPEND_UNSAFE(buf, n, static_cast<UChar32>(c));
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

}  // namespace gr::utf8
