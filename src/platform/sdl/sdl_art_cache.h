#pragma once
// Pictures from content/art/ as textures: SVG rasterised from memory at about the size it is
// drawn (rounded up to a power of two, so zooming does not re-rasterise every frame), PNG
// loaded once. Art is drawn white or grey so that vertex colours tint it.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qm::sdl {

struct ArtTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class ArtCache {
public:
    ArtCache(SDL_Renderer* renderer, std::string artDir);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The art for drawing about `pixelWidth` wide; texture nullptr when the art is missing
    // (logged once per id).
    ArtTexture Get(const std::string& artId, float pixelWidth);
    void Clear();
    std::size_t TextureCount() const { return textures_.size(); }

private:
    struct Source {
        std::vector<char> bytes;
        bool svg = false;
        bool found = false;
    };
    const Source& SourceOf(const std::string& artId);

    SDL_Renderer* renderer_;
    std::string artDir_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<std::string, ArtTexture> textures_;
    std::unordered_set<std::string> reported_;
};

}  // namespace qm::sdl
