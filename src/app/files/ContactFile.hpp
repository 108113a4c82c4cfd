// The contact address a school sets without rebuilding the app: an optional text file holding
// one e-mail address, read once at start. Blank lines and lines starting with # are skipped.
//
//   $XDG_CONFIG_HOME/pharmaco/contact.txt   (~/.config/pharmaco/contact.txt when unset)
//   each $XDG_CONFIG_DIRS/pharmaco/contact.txt, in order   (/etc/xdg when unset), the school's
//   pharmaco-contact.txt beside the program
//
// The first of these that exists is read; the address then goes into the contact text's link
// and into a mailto: URL, so only a plain address is taken (no blanks, no markup, no URL
// parts such as ? or &).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ContactFile {
    // The address of the file read; none when no file exists or the file is faulty.
    std::optional<std::string> address;
    // One line naming the file and its fault.
    std::optional<std::string> error;
};

// The folder of the running program; empty when the system does not say.
std::filesystem::path ProgramFolder();

// A plain e-mail address: local part of letters, digits and . _ + -, an @, and a domain of at
// least two dot-separated labels of letters, digits and inner hyphens.
bool IsPlainEmailAddress(std::string_view text);

// The places a contact file is looked for, in order. A relative or empty XDG_CONFIG_HOME is
// ignored, as the XDG rules ask, and so is a relative folder of the colon-separated
// XDG_CONFIG_DIRS (/etc/xdg when it is unset or empty); so is an unknown program folder.
std::vector<std::filesystem::path>
ContactFileCandidates(const char* xdgConfigHome, const char* home, const char* xdgConfigDirs,
                      const std::filesystem::path& programFolder);
// The same from the environment and the running program's folder.
std::vector<std::filesystem::path> ContactFileCandidates();

ContactFile ReadContactFile(const std::vector<std::filesystem::path>& candidates);
