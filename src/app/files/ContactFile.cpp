/*
 * Finds the contact address to use from an optional one-address text file. Candidate paths are
 * built from the environment and the program's own folder, then tried in order, and the first that
 * exists settles the result. Its lines are trimmed, and the one that is neither blank nor a #
 * comment must be a plain e-mail address. The outcome is an address, a fault message, or neither
 * when no candidate exists.
 */
#include "app/files/ContactFile.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Larger is not a contact file.
constexpr std::uintmax_t MaxFileSize = 4096;

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsDomainLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
        return false;
    }
    for (const char c : label) {
        if (!IsAsciiAlnum(c) && c != '-') {
            return false;
        }
    }
    return true;
}

// Carriage returns count as blanks because the file is read in binary, where a CRLF line keeps its
// \r after getline.
std::string Trimmed(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && blank(line.back())) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

} // namespace

// Resolves the running executable through Linux's /proc. On failure the path is empty, hence not
// absolute, so ContactFileCandidates adds no entry for it.
fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

// Accepts a narrow ASCII subset, without quoted names or accented letters. The split is at the
// first @, so a second one lands in the domain and fails its label check.
bool IsPlainEmailAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || text.size() > 254) {
        return false;
    }
    const std::string_view local = text.substr(0, at);
    std::string_view domain = text.substr(at + 1);
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : local) {
        if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != '+' && c != '-') {
            return false;
        }
    }
    int labels = 0;
    // Takes one label per turn: "mail.example.org" gives three. A trailing dot leaves an empty
    // last label, which is refused.
    while (true) {
        const std::size_t dot = domain.find('.');
        if (!IsDomainLabel(domain.substr(0, dot))) {
            return false;
        }
        ++labels;
        if (dot == std::string_view::npos) {
            break;
        }
        domain.remove_prefix(dot + 1);
    }
    return labels >= 2;
}

std::vector<fs::path> ContactFileCandidates(const char* xdgConfigHome, const char* home,
                                            const char* xdgConfigDirs,
                                            const fs::path& programFolder) {
    std::vector<fs::path> candidates;
    // A relative or empty XDG_CONFIG_HOME counts as unset, so HOME is tried instead.
    if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
        candidates.push_back(fs::path(xdgConfigHome) / "pharmaco" / "contact.txt");
    } else if (home != nullptr && fs::path(home).is_absolute()) {
        candidates.push_back(fs::path(home) / ".config" / "pharmaco" / "contact.txt");
    }
    const std::string_view dirs =
        xdgConfigDirs != nullptr && *xdgConfigDirs != '\0' ? xdgConfigDirs : "/etc/xdg";
    // The <= lets the last entry be handled and still ends: "/a:/b" has size 5, so start goes 0,
    // 3, 6. Empty entries are not absolute and drop out.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const fs::path dir(dirs.substr(start, colon - start));
        if (dir.is_absolute()) {
            candidates.push_back(dir / "pharmaco" / "contact.txt");
        }
        start = colon + 1;
    }
    if (programFolder.is_absolute()) {
        candidates.push_back(programFolder / "pharmaco-contact.txt");
    }
    return candidates;
}

std::vector<fs::path> ContactFileCandidates() {
    return ContactFileCandidates(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                 std::getenv("XDG_CONFIG_DIRS"), ProgramFolder());
}

// A fault in the first existing file is returned at once; later candidates are not tried in its
// place.
ContactFile ReadContactFile(const std::vector<fs::path>& candidates) {
    for (const fs::path& path : candidates) {
        std::error_code error;
        if (!fs::exists(path, error)) {
            continue;
        }
        const auto fault = [&path](const std::string& what) {
            return ContactFile{std::nullopt, "Contact file " + path.string() + ": " + what +
                                                 "; the built-in address is kept"};
        };
        if (!fs::is_regular_file(path, error)) {
            return fault("not a regular file");
        }
        const std::uintmax_t size = fs::file_size(path, error);
        if (error || size > MaxFileSize) {
            return fault(error ? "its size cannot be read"
                               : "larger than " + std::to_string(MaxFileSize) + " bytes");
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return fault("cannot be read");
        }
        std::optional<std::string> address;
        std::string line;
        // Counts blank and comment lines too, so the number in a fault matches the line in the
        // file.
        for (int number = 1; std::getline(file, line); ++number) {
            const std::string text = Trimmed(line);
            if (text.empty() || text.front() == '#') {
                continue;
            }
            // Comes before the address check, so any further entry is reported as a second
            // address, even a malformed one.
            if (address) {
                return fault("line " + std::to_string(number) + ": a second address");
            }
            if (!IsPlainEmailAddress(text)) {
                return fault("line " + std::to_string(number) +
                             ": not a plain e-mail address (name@domain.example)");
            }
            address = text;
        }
        if (!address) {
            return fault("no address in it");
        }
        return ContactFile{address, std::nullopt};
    }
    return {};
}
