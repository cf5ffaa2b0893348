#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/EngineDef.h"
#include "engine/ui/Text.h"

namespace engine::gl {

/// How a text is set: its size in screen pixels, the width it wraps at (0: only at line breaks),
/// how wrapped lines line up, and the weight. With a fit height the size shrinks (down to 45 %)
/// until no word is wider than the wrap width and the lines fit that height.
struct TextStyle {
    int pixelSize = 16;
    int wrapWidth = 0;
    int fitHeight = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int outline = 0;  // pixels of dark edge around the glyphs, baked into the texture

    bool operator==(const TextStyle&) const = default;
};

/// How a text sets at its full size: the block's size after wrapping and its widest word, in
/// pixels, and whether that fits the style's box as it stands (no word wider than the wrap width,
/// the lines within the fit height), so that drawing it would not shrink it.
struct TextExtent {
    int width = 0;
    int height = 0;
    int widestWord = 0;
    bool fits = false;
};

/// A text drawn in white into a texture of exactly its size in pixels; tint it when drawing.
/// The ink box is the part with any pixel that is not wholly clear (texture pixels from the
/// top-left); outside it the texture changes nothing it is drawn over.
struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    int inkX = 0;
    int inkY = 0;
    int inkWidth = 0;
    int inkHeight = 0;
};

/// Renders texts with the game's own font rasterizer (the same in the window and the browser, so
/// a text measures the same everywhere) and keeps the textures while they are in use, so a text
/// that stays on screen is rendered once. Needs a current GL context for its whole life.
class TextCache {
public:
    /// One opened font file (kept private to the rasterizer).
    class Font;

    /// Opens the fonts; throws std::runtime_error naming a font file that cannot be opened (the
    /// fallback may be missing).
    explicit TextCache(const FontFiles& files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// How `text` sets in `style` at `style.pixelSize`, measured as it would be drawn. Draws
    /// nothing and needs no GL context, so it serves headless checks of the interface too.
    TextExtent measure(const std::string& text, const TextStyle& style) const;

    /// The texture of `text` in `style`; nullptr for a text with nothing to show.
    const TextTexture* get(const std::string& text, const TextStyle& style);
    /// Drops textures not asked for during the last few frames.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        TextStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        TextTexture texture;
        bool empty = false;
        long lastUsed = 0;
    };

    const Font& fontFor(const std::string& text, bool bold) const;
    Entry render(const std::string& text, const TextStyle& style) const;

    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    std::unique_ptr<Font> fallback_;  // may be missing
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long frame_ = 0;
};

}  // namespace engine::gl
