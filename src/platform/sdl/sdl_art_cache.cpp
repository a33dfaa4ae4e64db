#include "platform/sdl/sdl_art_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace qm::sdl {
namespace {

constexpr std::size_t kMaxTextures = 600;
constexpr int kMaxSide = 2048;

bool ReadFile(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::string artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

ArtCache::~ArtCache() {
    Clear();
}

void ArtCache::Clear() {
    for (auto& [key, art] : textures_)
        SDL_DestroyTexture(art.texture);
    textures_.clear();
}

ArtCache::Source& ArtCache::SourceOf(const std::string& artId) {
    auto it = sources_.find(artId);
    if (it != sources_.end()) return it->second;
    Source source;
    // Ids are plain names; anything that could climb out of the art folder is not looked up.
    const bool safe = !artId.empty() && artId.find("..") == std::string::npos &&
                      artId.find('/') == std::string::npos && artId.find('\\') == std::string::npos;
    if (safe && ReadFile(artDir_ + "/" + artId + ".svg", source.bytes)) {
        source.svg = source.found = true;
    } else if (safe && ReadFile(artDir_ + "/" + artId + ".png", source.bytes)) {
        source.found = true;
    }
    return sources_.emplace(artId, std::move(source)).first->second;
}

SDL_Texture* ArtCache::Rasterise(const std::string& artId, Source& source, int width, int height, int& outW,
                                 int& outH) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface =
        source.svg && width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) {
        if (reported_.insert(artId).second)
            log::Warningf("Art '{}' could not be loaded: {}", artId, IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    outW = surface->w;
    outH = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool ArtCache::NaturalSize(const std::string& artId, int& width, int& height) {
    Source& source = SourceOf(artId);
    if (!source.found) {
        if (reported_.insert(artId).second) log::Warningf("Art '{}' not found in {}", artId, artDir_);
        return false;
    }
    if (source.width == 0) {
        int w = 0, h = 0;
        SDL_Texture* natural = Rasterise(artId, source, 0, 0, w, h);
        if (!natural) return false;
        source.width = std::max(1, w);
        source.height = std::max(1, h);
        if (source.svg) {
            SDL_DestroyTexture(natural);
        } else {
            textures_.emplace(artId, ArtTexture{natural, w, h});  // a PNG is only ever drawn at this size
            order_.push_back(artId);
        }
    }
    width = source.width;
    height = source.height;
    return true;
}

ArtTexture ArtCache::Get(const std::string& artId, int width, int height) {
    int naturalW = 0, naturalH = 0;
    if (!NaturalSize(artId, naturalW, naturalH)) return {};
    Source& source = SourceOf(artId);
    if (!source.svg) return textures_[artId];
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    const std::string key = artId + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    if (textures_.size() >= kMaxTextures) {
        // Drop the older half; what is on screen now is made again on its next draw.
        const std::size_t drop = order_.size() / 2;
        for (std::size_t i = 0; i < drop; ++i) {
            auto old = textures_.find(order_[i]);
            if (old != textures_.end()) {
                SDL_DestroyTexture(old->second.texture);
                textures_.erase(old);
            }
        }
        order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    ArtTexture art;
    art.texture = Rasterise(artId, source, width, height, art.width, art.height);
    if (!art.texture) return {};
    textures_.emplace(key, art);
    order_.push_back(key);
    return art;
}

}  // namespace qm::sdl
