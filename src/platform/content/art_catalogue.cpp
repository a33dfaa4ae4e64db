/*
 * Reads the names of the .svg and .png files directly inside one folder into a set, which later
 * lookups use without touching the disk.
 */
#include "platform/content/art_catalogue.h"

#include <filesystem>
#include <system_error>

namespace qm {

ArtCatalogue::ArtCatalogue(const std::string& artDir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(artDir, error)) {
        const std::filesystem::path& path = entry.path();
        // A picture present in both formats counts once, because the set keeps the stem alone.
        if (entry.is_regular_file(error) && (path.extension() == ".svg" || path.extension() == ".png"))
            ids_.insert(path.stem().string());
    }
}

bool ArtCatalogue::Has(std::string_view artId) const {
    return IsPlainId(artId) && ids_.find(artId) != ids_.end();
}

bool ArtCatalogue::IsPlainId(std::string_view artId) {
    return !artId.empty() && artId.find("..") == std::string_view::npos &&
           artId.find('/') == std::string_view::npos && artId.find('\\') == std::string_view::npos;
}

}  // namespace qm
