#pragma once
// Fonts by pixel size and rendered text pieces as white textures (tinted when drawn), so a
// label that does not change costs no rasterising after its first frame.
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/label_text.h"
#include "platform/sdl/sdl_picture.h"

typedef struct _TTF_Font TTF_Font;

namespace qm::sdl {

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFont() const { return fontOk_; }
    float Measure(std::string_view text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    // Measure and LineHeight for the SDL-free text placement (valid while this cache lives).
    TextMetrics Metrics();
    // Valid until the next Get.
    const Picture* Get(const std::string& text, int pixelSize, bool bold);
    std::size_t TextureCount() const { return textures_.size(); }

private:
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    std::string regularPath_, boldPath_;
    bool fontOk_ = true;
    std::unordered_map<int, TTF_Font*> fonts_;  // key: size * 2 + bold
    // Least recently used at the back; bounded so that ever-changing counters cannot grow it.
    std::list<std::string> order_;
    struct Entry {
        Picture text;
        std::list<std::string>::iterator position;
    };
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, float> widths_;
};

}  // namespace qm::sdl
