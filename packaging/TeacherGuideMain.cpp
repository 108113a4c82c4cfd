// Writes the teacher's guide from the content files:
//   pharmaco_guide APP GLOSSARY POPUPS NARRATION GUIDE CASES CASE_EXAMPLE OUT.html
// The page is written under a temporary name and then renamed, so a failed run leaves no page
// or the previous one, never half of one.
#include "TeacherGuide.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::string> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "pharmaco_guide: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: pharmaco_guide APP.json GLOSSARY.json POPUPS.json NARRATION.json "
                     "GUIDE.json CASES.json CASE_EXAMPLE.json OUT.html\n";
        return 2;
    }
    std::optional<std::string> texts[7];
    for (int i = 0; i < 7; ++i) {
        if (!(texts[i] = ReadFile(argv[i + 1]))) {
            return 1;
        }
    }
    const TeacherGuide guide = MakeTeacherGuide(
        {*texts[0], *texts[1], *texts[2], *texts[3], *texts[4], *texts[5], *texts[6]});
    for (const std::string& error : guide.errors) {
        std::cerr << "pharmaco_guide: " << error << "\n";
    }
    if (!guide.errors.empty()) {
        return 1;
    }
    const std::filesystem::path out = argv[8];
    std::filesystem::path temporary = out;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << guide.html;
        file.close();
        if (!file) {
            std::cerr << "pharmaco_guide: cannot write " << temporary.string() << "\n";
            std::filesystem::remove(temporary);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, out, error);
    if (error) {
        std::cerr << "pharmaco_guide: cannot rename " << temporary.string() << " to "
                  << out.string() << ": " << error.message() << "\n";
        std::filesystem::remove(temporary);
        return 1;
    }
    return 0;
}
