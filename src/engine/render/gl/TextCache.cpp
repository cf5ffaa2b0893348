#include "engine/render/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine::gl {

namespace {

constexpr long kKeepFrames = 120;

// The code points of UTF-8 `text`; a broken byte reads as itself.
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < text.size();) {
        const Utf8Character character = readUtf8(text, i);
        points.push_back(character.codePoint);
        i += character.length;
    }
    return points;
}

bool covers(TTF_Font* font, const std::vector<Uint32>& points) {
    for (Uint32 point : points) {
        if (point != '\n' && point != '\r' && point != '\t' &&
            TTF_GlyphIsProvided32(font, point) == 0) {
            return false;
        }
    }
    return true;
}

TTF_Font* openFont(const std::string& file, bool required) {
    if (file.empty()) {
        if (required) {
            throw std::runtime_error("no font file is given for the interface's text");
        }
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
    if (font == nullptr && required) {
        throw std::runtime_error("cannot open the font " + file + " (" + TTF_GetError() + ")");
    }
    return font;
}

}  // namespace

size_t TextCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>()(key.text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(key.style.pixelSize));
    mix(static_cast<size_t>(key.style.wrapWidth));
    mix(static_cast<size_t>(key.style.fitHeight));
    mix(static_cast<size_t>(key.style.alignment));
    mix(key.style.bold ? 1 : 0);
    return h;
}

TextCache::TextCache(const FontFiles& files) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    regular_ = openFont(files.regular, true);
    try {
        bold_ = openFont(files.bold, true);
    } catch (...) {
        TTF_CloseFont(regular_);
        throw;
    }
    fallback_ = openFont(files.fallback, false);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.texture.texture);
    }
    TTF_CloseFont(regular_);
    TTF_CloseFont(bold_);
    if (fallback_ != nullptr) {
        TTF_CloseFont(fallback_);
    }
}

TTF_Font* TextCache::fontFor(const std::string& text, bool bold) const {
    TTF_Font* main = bold ? bold_ : regular_;
    if (fallback_ == nullptr) {
        return main;
    }
    const std::vector<Uint32> points = codePoints(text);
    if (covers(main, points) || !covers(fallback_, points)) {
        return main;
    }
    return fallback_;
}

namespace {

// The width of the widest word of `text` at the font's current size.
int widestWord(TTF_Font* font, const std::string& text) {
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            int width = 0;
            int height = 0;
            if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &width, &height) == 0) {
                widest = std::max(widest, width);
            }
        }
        start = end + 1;
    }
    return widest;
}

// Whether a block of `height` pixels whose widest word is `widest` fits the box of `style`.
bool fitsBox(int height, int widest, const TextStyle& style) {
    return style.fitHeight <= 0 || (height <= style.fitHeight && widest <= style.wrapWidth);
}

// `text` drawn in white by `font` at its current size, wrapped as `style` says.
SDL_Surface* drawWrapped(TTF_Font* font, const std::string& text, const TextStyle& style) {
    TTF_SetFontWrappedAlign(font, style.alignment == TextAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.alignment == TextAlignment::Right
                                      ? TTF_WRAPPED_ALIGN_RIGHT
                                      : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    return TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), white, static_cast<Uint32>(style.wrapWidth > 0 ? style.wrapWidth : 0));
}

// The box of `rgba` (RGBA32, locked) around every pixel that is not wholly clear, grown by a pixel
// on each side for filtering; an empty box when the whole surface is clear.
void findInk(const SDL_Surface& rgba, TextTexture& texture) {
    int left = rgba.w;
    int right = -1;
    int top = rgba.h;
    int bottom = -1;
    const auto* pixels = static_cast<const Uint8*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y) {
        const Uint8* row = pixels + static_cast<ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            if (row[x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        texture.inkX = texture.inkY = texture.inkWidth = texture.inkHeight = 0;
        return;
    }
    texture.inkX = std::max(0, left - 1);
    texture.inkY = std::max(0, top - 1);
    texture.inkWidth = std::min(rgba.w, right + 2) - texture.inkX;
    texture.inkHeight = std::min(rgba.h, bottom + 2) - texture.inkY;
}

}  // namespace

TextExtent TextCache::measure(const std::string& text, const TextStyle& style) const {
    TextExtent extent;
    TTF_Font* font = fontFor(text, style.bold);
    if (text.empty() || style.pixelSize < 1 || TTF_SetFontSize(font, style.pixelSize) != 0) {
        extent.fits = true;
        return extent;
    }
    if (SDL_Surface* drawn = drawWrapped(font, text, style)) {
        extent.width = drawn->w;
        extent.height = drawn->h;
        SDL_FreeSurface(drawn);
    }
    extent.widestWord = widestWord(font, text);
    extent.fits = fitsBox(extent.height, extent.widestWord, style);
    return extent;
}

TextCache::Entry TextCache::render(const std::string& text, const TextStyle& style) const {
    Entry entry;
    entry.empty = true;
    TTF_Font* font = fontFor(text, style.bold);
    SDL_Surface* drawn = nullptr;
    const int smallest = std::max(1, style.pixelSize * 45 / 100);
    for (int size = style.pixelSize;; size = std::max(smallest, size * 9 / 10)) {
        if (TTF_SetFontSize(font, size) != 0) {
            return entry;
        }
        drawn = drawWrapped(font, text, style);
        if (drawn == nullptr || size <= smallest ||
            fitsBox(drawn->h, style.fitHeight > 0 ? widestWord(font, text) : 0, style)) {
            break;
        }
        SDL_FreeSurface(drawn);
        drawn = nullptr;
    }
    if (drawn == nullptr) {
        return entry;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        return entry;
    }
    glGenTextures(1, &entry.texture.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    SDL_LockSurface(rgba);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    findInk(*rgba, entry.texture);
    SDL_UnlockSurface(rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    entry.texture.width = rgba->w;
    entry.texture.height = rgba->h;
    entry.empty = false;
    SDL_FreeSurface(rgba);
    return entry;
}

const TextTexture* TextCache::get(const std::string& text, const TextStyle& style) {
    if (text.empty() || style.pixelSize < 1) {
        return nullptr;
    }
    Key key{text, style};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::move(key), render(text, style)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.empty ? nullptr : &it->second.texture;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
