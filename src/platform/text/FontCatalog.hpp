#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gr {

// The places of the fallback chain, in the order a character looks for a font.
enum class FontSlot : std::uint8_t { Latin, Cjk, Thai, Devanagari, LastResort };
inline constexpr std::size_t kFontSlotCount = 5;
const char* fontSlotName(FontSlot slot);

// Faces of the CJK collection (.ttc), by their index in the file. The faces
// cover the same characters; they differ in the regional forms of the glyphs.
enum class CjkFace : std::uint8_t { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3, HongKong = 4 };
inline constexpr std::size_t kCjkFaceCount = 5;

// Candidate font files for each slot; the first file that exists wins. A slot
// without a bold file uses its regular file with synthetic bold.
struct FontCatalog {
    struct Candidates {
        std::vector<std::string> regular;
        std::vector<std::string> bold;
    };
    std::array<Candidates, kFontSlotCount> slots;

    // The Debian font packages that scripts/setup installs.
    static FontCatalog system();
};

// The files found on disk for a catalog. An empty regular path means the slot
// has no font; an empty bold path means synthetic bold.
struct ResolvedFonts {
    struct Files {
        std::string regular;
        std::string bold;
    };
    std::array<Files, kFontSlotCount> slots;

    // Logs one error line for every slot without a font.
    static ResolvedFonts resolve(const FontCatalog& catalog);
};

}  // namespace gr
