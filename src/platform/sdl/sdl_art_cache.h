#pragma once
// Pictures from content/art/ as textures: SVG rasterised from memory at the size it is drawn
// (the software renderer copies an unscaled picture many times faster than a scaled one), PNG
// loaded once. Art is drawn white or grey so that a tint colours it. The number of textures is
// bounded, so a picture whose size is animated cannot grow the cache for ever.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/sdl_picture.h"

namespace qm::sdl {

class ArtCache {
public:
    ArtCache(SDL_Renderer* renderer, std::string artDir);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The picture's own size in pixels (an SVG's declared size); false when the art is
    // missing (logged once per id).
    bool NaturalSize(const std::string& artId, int& width, int& height);
    // The art for drawing at exactly width × height pixels: an SVG is rasterised at that size,
    // so drawing it is a plain copy; a PNG comes at its own size. Valid until the next Get.
    const Picture* Get(const std::string& artId, int width, int height);
    void Clear();
    std::size_t TextureCount() const { return pictures_.size(); }

private:
    struct Source {
        std::vector<char> bytes;
        bool svg = false;
        bool found = false;
        int width = 0, height = 0;  // natural size, once known
    };
    Picture Rasterise(const std::string& artId, Source& source, int width, int height);
    Source& SourceOf(const std::string& artId);

    SDL_Renderer* renderer_;
    std::string artDir_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<std::string, Picture> pictures_;
    std::vector<std::string> order_;  // insertion order, for dropping the oldest
    std::unordered_set<std::string> reported_;
};

}  // namespace qm::sdl
