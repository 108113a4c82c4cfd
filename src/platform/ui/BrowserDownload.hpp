#pragma once

#include <filesystem>

namespace platform {

// In a browser: hands a file of the page's memory to the browser as a download under its own
// name (the page's files are gone when its tab closes).
void OfferDownload(const std::filesystem::path& file);

} // namespace platform
