#pragma once
// ICU's own boundaries, to check our text layout against.
#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/ustring.h>

#include <set>
#include <string>
#include <vector>

namespace gr::test {

// Byte offsets of ICU's boundaries (line breaks, characters...) in UTF-8 text,
// worked out through UTF-16.
inline std::set<std::size_t> icuBoundaries(const std::string& text, UBreakIteratorType type) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t len16 = 0;
    u_strFromUTF8(nullptr, 0, &len16, text.data(), static_cast<int32_t>(text.size()), &err);
    err = U_ZERO_ERROR;
    std::u16string u16(static_cast<std::size_t>(len16), u'\0');
    u_strFromUTF8(u16.data(), len16, nullptr, text.data(), static_cast<int32_t>(text.size()), &err);
    EXPECT_TRUE(U_SUCCESS(err));

    // UTF-16 index -> UTF-8 byte offset.
    std::vector<std::size_t> byteAt(u16.size() + 1, 0);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < u16.size(); ++i) {
        byteAt[i] = bytes;
        const char16_t c = u16[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            byteAt[++i] = bytes;
            bytes += 4;
        } else {
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    byteAt[u16.size()] = bytes;

    std::set<std::size_t> out;
    UBreakIterator* it = ubrk_open(type, "", reinterpret_cast<const UChar*>(u16.data()),
                                   static_cast<int32_t>(u16.size()), &err);
    for (int32_t b = ubrk_first(it); b != UBRK_DONE; b = ubrk_next(it)) out.insert(byteAt[static_cast<std::size_t>(b)]);
    ubrk_close(it);
    return out;
}

}  // namespace gr::test
