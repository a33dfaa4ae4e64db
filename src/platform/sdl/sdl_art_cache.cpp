#include "platform/sdl/sdl_art_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace qm::sdl {
namespace {

int SizeBucket(float pixels) {
    int bucket = 16;
    while (bucket < pixels && bucket < 1024)
        bucket *= 2;
    return bucket;
}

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

const ArtCache::Source& ArtCache::SourceOf(const std::string& artId) {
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

ArtTexture ArtCache::Get(const std::string& artId, float pixelWidth) {
    const Source& source = SourceOf(artId);
    if (!source.found) {
        if (reported_.insert(artId).second) log::Warningf("Art '{}' not found in {}", artId, artDir_);
        return {};
    }
    const int bucket = source.svg ? SizeBucket(pixelWidth) : 0;
    const std::string key = artId + "@" + std::to_string(bucket);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;

    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = source.svg ? IMG_LoadSizedSVG_RW(rw, bucket, 0) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    ArtTexture art;
    if (surface) {
        art.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        art.width = surface->w;
        art.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!art.texture) {
        if (reported_.insert(artId).second)
            log::Warningf("Art '{}' could not be loaded: {}", artId, SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(art.texture, SDL_ScaleModeLinear);
    textures_.emplace(key, art);
    return art;
}

}  // namespace qm::sdl
