#include "platform/ui/BrowserDownload.hpp"

#include <emscripten/emscripten.h>

// A link to the bytes, clicked at once, then let go once the browser has taken them; a program
// run by node (the tests) has no page to download into.
EM_JS(void, DownloadFromMemory, (const char* path, const char* name), {
    if (typeof document == "undefined") {
        return;
    }
    const bytes = FS.readFile(UTF8ToString(path));
    const address = URL.createObjectURL(new Blob([bytes]));
    const link = document.createElement("a");
    link.href = address;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    const release = function() {
        URL.revokeObjectURL(address);
    };
    setTimeout(release, 60000);
});

namespace platform {

void OfferDownload(const std::filesystem::path& file) {
    DownloadFromMemory(file.c_str(), file.filename().c_str());
}

} // namespace platform
