/*
 * Finds art by id, keeps the raw file bytes and turns them into pictures for the renderer.
 * SourceOf reads a file on the first request and remembers the outcome, even a miss. Get first
 * goes through NaturalSize, which loads the art to measure it if that is not yet done, and then
 * hands out a PNG at its own size or an SVG rendered at the size asked for. order_ lists the sized
 * SVG pictures from oldest to newest and decides which go when the store is full.
 */
#include "platform/sdl/sdl_art_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/content/art_catalogue.h"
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
    for (auto& [key, picture] : pictures_)
        FreePicture(picture);
    pictures_.clear();
    order_.clear();
}

ArtCache::Source& ArtCache::SourceOf(const std::string& artId) {
    auto it = sources_.find(artId);
    if (it != sources_.end()) return it->second;
    Source source;
    // Anything that could climb out of the art folder is not looked up.
    const bool safe = ArtCatalogue::IsPlainId(artId);
    // An SVG wins over a PNG with the same id.
    if (safe && ReadFile(artDir_ + "/" + artId + ".svg", source.bytes)) {
        source.svg = source.found = true;
    } else if (safe && ReadFile(artDir_ + "/" + artId + ".png", source.bytes)) {
        source.found = true;
    }
    return sources_.emplace(artId, std::move(source)).first->second;
}

Picture ArtCache::Rasterise(const std::string& artId, Source& source, int width, int height) {
    // The stream reads straight from source.bytes without a copy, so the bytes must stay put until
    // it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface =
        source.svg && width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) {
        // Art may be asked for again and again, so each id is reported once.
        if (reported_.insert(artId).second)
            log::Warningf("Art '{}' could not be loaded: {}", artId, IMG_GetError());
        return {};
    }
    return MakePicture(renderer_, surface);
}

bool ArtCache::NaturalSize(const std::string& artId, int& width, int& height) {
    Source& source = SourceOf(artId);
    if (!source.found) {
        if (reported_.insert(artId).second) log::Warningf("Art '{}' not found in {}", artId, artDir_);
        return false;
    }
    if (source.width == 0) {
        Picture natural = Rasterise(artId, source, 0, 0);
        if (!natural) return false;
        // Zero marks a source as not yet measured, hence at least 1 here.
        source.width = std::max(1, natural.width);
        source.height = std::max(1, natural.height);
        if (source.svg) {
            FreePicture(natural);
        } else {
            // Stored under the bare id and left out of order_, so the clearing in Get passes it
            // by.
            pictures_.emplace(artId, natural);  // a PNG is only ever drawn at this size
        }
    }
    width = source.width;
    height = source.height;
    return true;
}

const Picture* ArtCache::Get(const std::string& artId, int width, int height) {
    int naturalW = 0, naturalH = 0;
    if (!NaturalSize(artId, naturalW, naturalH)) return nullptr;
    Source& source = SourceOf(artId);
    if (!source.svg) {
        auto png = pictures_.find(artId);
        return png != pictures_.end() ? &png->second : nullptr;
    }
    // Clamped before the key is built, so oversized requests for 3000 and 4000 share one entry.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    const std::string key = artId + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = pictures_.find(key);
    if (it != pictures_.end()) return &it->second;
    if (pictures_.size() >= kMaxTextures) {
        // Drop the older half; what is on screen now is made again on its next draw.
        const std::size_t drop = order_.size() / 2;
        // Goes by age of creation, not by last use.
        for (std::size_t i = 0; i < drop; ++i) {
            auto old = pictures_.find(order_[i]);
            if (old != pictures_.end()) {
                FreePicture(old->second);
                pictures_.erase(old);
            }
        }
        order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    Picture picture = Rasterise(artId, source, width, height);
    if (!picture) return nullptr;
    order_.push_back(key);
    // The pointer goes stale once a later Get drops this entry or Clear runs, so it is not for
    // keeping.
    return &pictures_.emplace(key, picture).first->second;
}

}  // namespace qm::sdl
