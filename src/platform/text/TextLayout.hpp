#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/FontCatalog.hpp"
#include "platform/text/TextStyle.hpp"

namespace gr {

// A piece of one line drawn with one font and one script.
struct TextRun {
    std::size_t begin = 0;  // byte range in TextLayout::text
    std::size_t end = 0;
    FontSlot slot = FontSlot::Latin;
    std::array<char, 5> script{'Z', 'y', 'y', 'y', '\0'};  // ISO 15924 code handed to the shaper
    int x = 0;  // from the left edge of the line
    int width = 0;
};

struct TextLine {
    std::size_t begin = 0;  // byte range in TextLayout::text, without trailing white space
    std::size_t end = 0;
    int x = 0;  // left edge in the block (alignment applied)
    int y = 0;  // top edge in the block
    int baseline = 0;
    int width = 0;
    std::vector<TextRun> runs;
};

// Where every line and run of a text goes. All coordinates are pixels in the
// rendered surface, whose size is width x height.
struct TextLayout {
    std::string text;  // the cleaned text the byte ranges refer to
    TextStyle style;   // with size, outline and line spacing clamped
    CjkFace cjkFace = CjkFace::SimplifiedChinese;
    std::vector<TextLine> lines;  // an empty text has one empty line
    int width = 0;   // the box (or the content size where the box is 0)
    int height = 0;
    int contentWidth = 0;  // widest line plus the outline on both sides
    int contentHeight = 0;
    int ascent = 0;      // shared by every line of the block
    int lineHeight = 0;  // ascent + descent
    bool overflow = false;  // the content does not fit the box
    bool wordCut = false;   // a word too wide for the box was cut between its letters
    // Rows the glyphs really cover (from their own ascent and descent, outline
    // included); both 0 when nothing visible is drawn.
    int inkTop = 0;
    int inkBottom = 0;

    // Every line within the box width, no word cut, and the glyphs inside the box
    // with a pixel to spare at the top and the bottom.
    bool fits() const {
        return !wordCut && contentWidth <= width && (inkBottom <= inkTop || (inkTop >= 1 && inkBottom <= height - 1));
    }
};

}  // namespace gr
