#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace gr {

struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;  // trailing white space excluded
    bool cut = false;     // the line ends inside a word too wide for a line of its own
};

// Greedy line wrapping at the line-break opportunities of ICU (UAX #14 with
// dictionaries for Thai and other languages written without spaces).
class LineBreaker {
public:
    // Width in pixels of text[begin, end).
    using Measure = std::function<int(std::size_t begin, std::size_t end)>;

    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Splits the paragraph text[begin, end) (no '\n' inside) into lines no
    // wider than maxWidth. A word wider than maxWidth is cut between grapheme
    // clusters (those lines are marked `cut`); only a single cluster wider than
    // maxWidth can exceed it. The work grows linearly with the text, however
    // long a word is.
    std::vector<LineSpan> wrap(std::string_view text, std::size_t begin, std::size_t end, int maxWidth,
                               const Measure& measure);

    // End of text[begin, end) without trailing white space.
    static std::size_t trimEnd(std::string_view text, std::size_t begin, std::size_t end);

private:
    // Boundaries after begin, up to and including end.
    std::vector<std::size_t> boundaries(UBreakIterator* it, std::string_view text, std::size_t begin,
                                        std::size_t end);
    void cutLongWord(std::string_view text, std::size_t& lineStart, std::size_t wordEnd, int maxWidth,
                     const Measure& measure, std::vector<LineSpan>& lines);

    UBreakIterator* lineIt_ = nullptr;
    UBreakIterator* charIt_ = nullptr;
};

}  // namespace gr
