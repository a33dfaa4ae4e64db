/*
 * Measures and renders text with SDL_ttf, keeping fonts, widths and finished textures for reuse.
 * Measure and Get build the same kind of key and open fonts through Font on a miss. Textures are
 * bounded by dropping the least recently used, with order_ running from newest to oldest use.
 */
#include "platform/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/log.h"

namespace qm::sdl {
namespace {
constexpr std::size_t kMaxTextures = 1500;
constexpr std::size_t kMaxWidths = 20000;

// Text comes last so that nothing in it can be taken for the size or weight: bold "Play" at 24
// gives 24b|Play.
std::string Key(std::string_view text, int size, bool bold) {
    std::string key;
    key.reserve(text.size() + 8);
    key += std::to_string(size);
    key += bold ? 'b' : 'r';
    key += '|';
    key += text;
    return key;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regularPath_(std::move(regularFont)), boldPath_(std::move(boldFont)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : textures_)
        FreePicture(entry.text);
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Size 24 gives 48 for regular and 49 for bold, so no two fonts share a key.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!font && bold) font = TTF_OpenFont(regularPath_.c_str(), pixelSize);  // bold is a nicety
    if (!font) {
        // The error is logged once, though opening is tried again on later calls.
        if (fontOk_)
            log::Errorf("Font {} could not be opened: {}; texts are not drawn", regularPath_, TTF_GetError());
        fontOk_ = false;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

float TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    const std::string key = Key(text, pixelSize, bold);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    // The view need not end in a zero byte, so the copy at the end of key is measured instead.
    if (!font || TTF_SizeUTF8(font, key.c_str() + (key.size() - text.size()), &w, &h) != 0) w = 0;
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(key, static_cast<float>(w));
    return static_cast<float>(w);
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

TextMetrics TextCache::Metrics() {
    // Both functions hold this, so the cache must outlive the metrics.
    return {
        [this](std::string_view text, int pixelSize, bool bold) { return Measure(text, pixelSize, bold); },
        [this](int pixelSize, bool bold) { return static_cast<float>(LineHeight(pixelSize, bold)); }};
}

const Picture* TextCache::Get(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    const std::string key = Key(text, pixelSize, bold);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // Moves the entry to the front without copying; the iterator stored in it stays valid.
        order_.splice(order_.begin(), order_, it->second.position);
        return &it->second.text;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    Picture picture =
        MakePicture(renderer_, TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!picture) return nullptr;
    // Room is made before inserting, so there are never more than 1500 textures. The back of
    // order_ is the one unused longest.
    while (textures_.size() >= kMaxTextures) {
        auto last = textures_.find(order_.back());
        FreePicture(last->second.text);
        textures_.erase(last);
        order_.pop_back();
    }
    order_.push_front(key);
    return &textures_.emplace(key, Entry{picture, order_.begin()}).first->second.text;
}

}  // namespace qm::sdl
