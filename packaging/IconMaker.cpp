// Writes the app's icon (app/AppIcon.hpp) as the SVG and the PNG sizes desktops look for.
//
//   pharmaco_icon OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/scalable/apps/pharmaco.svg and OUTPUT_DIR/SIZExSIZE/apps/pharmaco.png.
#include "app/AppIcon.hpp"

#include "platform/gfx/PngFile.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Checks the words, then writes the SVG, then one PNG for each size in the order given. The exit
// status is 2 for a bad command line, 1 for a failed write and 0 on success. A failure partway
// stops the run and leaves the files already written in place.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: pharmaco_icon OUTPUT_DIR SIZE...\n";
        return 2;
    }
    // Every word is checked before anything is written: a bad size leaves no folder behind.
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), size);
        // from_chars stops at the first character that is no digit, so the end test is what
        // refuses "48px", where it reads 48 and stops at 'p'. A number too large for int comes
        // back in failure.
        if (failure != std::errc{} || end != text.data() + text.size() || size < 8 || size > 1024) {
            std::cerr << "pharmaco_icon: '" << text << "' is not an icon size from 8 to 1024\n"
                      << "usage: pharmaco_icon OUTPUT_DIR SIZE...\n";
            return 2;
        }
        sizes.push_back(size);
    }
    const std::filesystem::path root = argv[1];
    // A first word with a leading '-' is taken for a mistyped option, so no folder of that name is
    // made.
    if (root.empty() || argv[1][0] == '-') {
        std::cerr << "pharmaco_icon: '" << argv[1] << "' is not an output folder\n"
                  << "usage: pharmaco_icon OUTPUT_DIR SIZE...\n";
        return 2;
    }
    std::error_code code;
    std::filesystem::create_directories(root / "scalable" / "apps", code);
    std::ofstream svg(root / "scalable" / "apps" / "pharmaco.svg");
    svg << AppIcon::Svg();
    // Closing flushes the buffer, so a write that fails this late still shows in the stream's
    // state tested below.
    svg.close();
    // One test covers both steps: without its folder the file cannot open, and code then gives the
    // reason.
    if (code || !svg) {
        std::cerr << "pharmaco_icon: cannot write " << (root / "scalable" / "apps").string()
                  << (code ? ": " + code.message() : std::string()) << "\n";
        return 1;
    }
    for (const int size : sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(root / name / "apps", code);
        std::string error;
        if (code) {
            std::cerr << "pharmaco_icon: cannot make " << (root / name / "apps").string() << ": "
                      << code.message() << "\n";
            return 1;
        }
        if (!platform::WritePng((root / name / "apps" / "pharmaco.png").string(),
                                AppIcon::Rasterise(size), error)) {
            std::cerr << "pharmaco_icon: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
