#pragma once
// The program's own fonts: the astrological glyph font "Nembra" and the
// interface font "Poppins", shipped in the assets folder "fonts" and made
// known to fontconfig for this process only.
#include <filesystem>
#include <string_view>
#include <vector>

namespace nb {

class Fonts {
public:
    Fonts() = delete;

    static constexpr std::string_view GLYPH_FAMILY = "Nembra";
    static constexpr std::string_view TEXT_FAMILY = "Poppins";
    // Every letter the program draws in the glyph font: planets "A".."L",
    // signs "a".."l", aspects, axes "n".."q", the marks "s" (stationary) and
    // "r" (retrograde), the true nodes "y" and "z", the declinations "X" and
    // "Y", the direction marks "u" (direct) and "Z" (converse), and "-".
    static constexpr std::string_view GLYPH_LETTERS = "ABCDEFGHIJKLabcdefghijklMNOPRSTVWnopqsryzXYuZ-";

    // Adds every font file (*.ttf, *.otf) of the assets folder "fonts" to the
    // process's fontconfig configuration; a second call adds nothing.
    // Returns the files added. Throws AppError when the folder holds no font
    // or fontconfig refuses a file.
    static std::vector<std::filesystem::path> registerAll();
    // The same for one folder (registered once per folder).
    static std::vector<std::filesystem::path> registerDirectory(const std::filesystem::path& dir);
};

}  // namespace nb
