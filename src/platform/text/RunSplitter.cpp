#include "platform/text/RunSplitter.hpp"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cstring>

#include "platform/text/FontLibrary.hpp"
#include "platform/text/Utf8.hpp"

namespace gr {

namespace {

// Invisible characters that belong to their neighbours: ZWNJ, ZWJ, CGJ, variation selectors.
bool isJoiner(char32_t c) {
    return c == 0x200C || c == 0x200D || c == 0x034F || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

bool isMark(char32_t c) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0; }

// Japanese mixes kanji and kana in one line; they share one font and need no
// shaping between them, so they count as one script.
UScriptCode runScript(UScriptCode s) {
    switch (s) {
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_BOPOMOFO:
            return USCRIPT_HAN;
        default:
            return s;
    }
}

std::array<char, 5> scriptTag(UScriptCode s) {
    std::array<char, 5> tag{'Z', 'y', 'y', 'y', '\0'};
    const char* name = uscript_getShortName(s);
    if (name && std::strlen(name) == 4) std::memcpy(tag.data(), name, 4);
    return tag;
}

}  // namespace

std::vector<TextRun> splitRuns(std::string_view text, std::size_t begin, std::size_t end, FontLibrary& fonts,
                               bool bold) {
    std::vector<TextRun> runs;
    UScriptCode runScriptCode = USCRIPT_COMMON;  // of the last run; COMMON until a letter decides it
    std::size_t i = begin;
    while (i < end) {
        const std::size_t at = i;
        const char32_t c = utf8::next(text, i);
        TextRun* cur = runs.empty() ? nullptr : &runs.back();

        // A mark the base's font lacks goes to a font that has it rather than showing a box.
        if (cur && (isJoiner(c) || (isMark(c) && (fonts.provides(cur->slot, c, bold) || !fonts.provider(c, bold))))) {
            cur->end = i;
            continue;
        }
        UErrorCode err = U_ZERO_ERROR;
        const UScriptCode script = runScript(uscript_getScript(static_cast<UChar32>(c), &err));
        const bool neutral = U_FAILURE(err) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
                             script == USCRIPT_UNKNOWN;
        if (cur && neutral && fonts.provides(cur->slot, c, bold)) {
            cur->end = i;
            continue;
        }
        const FontSlot slot = fonts.provider(c, bold).value_or(fonts.primary());
        if (cur && cur->slot == slot && (neutral || runScriptCode == USCRIPT_COMMON || runScriptCode == script)) {
            cur->end = i;
            if (!neutral && runScriptCode == USCRIPT_COMMON) {
                runScriptCode = script;
                cur->script = scriptTag(script);
            }
            continue;
        }
        TextRun run;
        run.begin = at;
        run.end = i;
        run.slot = slot;
        runScriptCode = neutral ? USCRIPT_COMMON : script;
        run.script = scriptTag(runScriptCode);
        runs.push_back(run);
    }
    return runs;
}

}  // namespace gr
