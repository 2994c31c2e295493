#include "platform/text/LineBreaker.hpp"

#include <unicode/uchar.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <string_view>
#include <unordered_map>

#include "platform/Log.hpp"

namespace gr {

namespace {
UBreakIterator* openIterator(UBreakIteratorType type) {
    UErrorCode err = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &err);
    if (U_FAILURE(err)) {
        Log::error(logLine("Text: ICU break iterator unavailable: ", u_errorName(err)));
        if (it) ubrk_close(it);
        return nullptr;
    }
    return it;
}
}  // namespace

LineBreaker::LineBreaker() : lineIt_(openIterator(UBRK_LINE)), charIt_(openIterator(UBRK_CHARACTER)) {}

LineBreaker::~LineBreaker() {
    if (lineIt_) ubrk_close(lineIt_);
    if (charIt_) ubrk_close(charIt_);
}

std::size_t LineBreaker::trimEnd(std::string_view text, std::size_t begin, std::size_t end) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    auto e = static_cast<int32_t>(end);
    while (e > static_cast<int32_t>(begin)) {
        int32_t p = e;
        UChar32 c;
        U8_PREV(s, static_cast<int32_t>(begin), p, c);
        if (c < 0 || !u_isWhitespace(c)) break;
        e = p;
    }
    return static_cast<std::size_t>(e);
}

std::vector<std::size_t> LineBreaker::boundaries(UBreakIterator* it, std::string_view text, std::size_t begin,
                                                 std::size_t end) {
    std::vector<std::size_t> out;
    if (it) {
        UErrorCode err = U_ZERO_ERROR;
        UText* ut = utext_openUTF8(nullptr, text.data() + begin, static_cast<int64_t>(end - begin), &err);
        ubrk_setUText(it, ut, &err);
        if (U_SUCCESS(err)) {
            ubrk_first(it);
            for (int32_t b = ubrk_next(it); b != UBRK_DONE; b = ubrk_next(it))
                out.push_back(begin + static_cast<std::size_t>(b));
        }
        utext_close(ut);
    }
    // Without ICU the paragraph is one unbreakable piece.
    if (out.empty() || out.back() != end) out.push_back(end);
    return out;
}

std::vector<LineSpan> LineBreaker::wrap(std::string_view text, std::size_t begin, std::size_t end, int maxWidth,
                                        const Measure& measure) {
    std::vector<LineSpan> lines;
    if (begin >= end) {
        lines.push_back({begin, begin});
        return lines;
    }
    const std::vector<std::size_t> breaks = boundaries(lineIt_, text, begin, end);
    std::size_t lineStart = begin;
    bool anyFit = false;  // some break after lineStart fits
    std::size_t fit = begin;
    for (std::size_t i = 0; i < breaks.size();) {
        const std::size_t b = breaks[i];
        if (measure(lineStart, trimEnd(text, lineStart, b)) <= maxWidth) {
            fit = b;
            anyFit = true;
            ++i;
        } else if (anyFit) {
            lines.push_back({lineStart, trimEnd(text, lineStart, fit)});
            lineStart = fit;
            anyFit = false;  // test b again on the new line
        } else {
            cutLongWord(text, lineStart, b, maxWidth, measure, lines);
            fit = b;
            anyFit = true;
            ++i;
        }
    }
    lines.push_back({lineStart, trimEnd(text, lineStart, end)});
    return lines;
}

// Emits full lines of the word text[lineStart, wordEnd) until what is left fits.
// Each cluster is measured once and the cuts are found from the running sums,
// so a word of any length costs linear time; each chosen line is measured
// whole once more, since kerning and shaping make a piece differ slightly from
// the sum of its clusters.
void LineBreaker::cutLongWord(std::string_view text, std::size_t& lineStart, std::size_t wordEnd, int maxWidth,
                              const Measure& measure, std::vector<LineSpan>& lines) {
    const std::vector<std::size_t> clusters = boundaries(charIt_, text, lineStart, wordEnd);
    // prefix[k]: summed width of the clusters before clusters[k]; at[k]: where clusters[k - 1] ends.
    std::vector<std::size_t> at;
    std::vector<long long> prefix;
    at.reserve(clusters.size() + 1);
    prefix.reserve(clusters.size() + 1);
    at.push_back(lineStart);
    prefix.push_back(0);
    // A long word repeats its letters: each distinct cluster is shaped once.
    std::unordered_map<std::string_view, int> clusterWidth;
    for (std::size_t c : clusters) {
        const std::string_view cluster = text.substr(at.back(), c - at.back());
        auto [it, added] = clusterWidth.try_emplace(cluster, 0);
        if (added) it->second = measure(at.back(), c);
        prefix.push_back(prefix.back() + it->second);
        at.push_back(c);
    }
    const std::size_t last = at.size() - 1;  // at[last] == wordEnd
    std::size_t k0 = 0;                      // at[k0] == lineStart
    while (k0 < last) {
        // The remainder fits by its sum: confirm with one real measure.
        if (prefix[last] - prefix[k0] <= maxWidth && measure(lineStart, trimEnd(text, lineStart, wordEnd)) <= maxWidth)
            break;
        // The furthest cut whose summed width fits, at least one cluster on.
        std::size_t k = k0 + 1;
        while (k + 1 < last && prefix[k + 1] - prefix[k0] <= maxWidth) ++k;
        while (k > k0 + 1 && measure(lineStart, trimEnd(text, lineStart, at[k])) > maxWidth) --k;
        if (k == last) break;
        lines.push_back({lineStart, trimEnd(text, lineStart, at[k]), true});
        lineStart = at[k];
        k0 = k;
    }
}

}  // namespace gr
