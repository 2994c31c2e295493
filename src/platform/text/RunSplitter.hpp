#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/text/TextLayout.hpp"

namespace gr {

class FontLibrary;

// Splits [begin, end) of valid UTF-8 into runs of one font slot and one script
// (x and width left 0). Each character takes the first font of the chain that
// has it, except that combining marks and joiners stay with the character
// they attach to, and neutral characters (spaces, digits, punctuation) stay in
// the current run when its font has them. A character no font has goes to the
// primary slot.
std::vector<TextRun> splitRuns(std::string_view text, std::size_t begin, std::size_t end, FontLibrary& fonts,
                               bool bold);

}  // namespace gr
