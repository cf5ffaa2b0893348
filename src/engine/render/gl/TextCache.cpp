/*
 * Turns UTF-8 text into GL textures of white glyphs and keeps each one by its text and style for
 * as long as it is being used. A miss in `get` goes through `render`, which picks a font, breaks
 * the text into lines, shrinks it until it fits its box, draws the coverage, adds an edge if the
 * style asks for one and uploads the result. `measure` runs the same font choice and line breaking
 * without touching GL, so its sizes agree with what `render` starts from. Each font also keeps the
 * glyph bitmaps it has drawn, which different texts share. `endFrame` moves the frame count on and
 * deletes textures that have gone unused, so it belongs once in each frame. A miss in `get`,
 * `endFrame` and the destructor need the GL context to be current.
 */
#include "engine/render/gl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/core/Utf8.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#endif
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::gl {

namespace {

// A text last asked for in frame 10 survives while the count is at most 130; the `endFrame` that
// makes it 131 deletes its texture.
constexpr long kKeepFrames = 120;
// Glyphs are drawn at a quarter-pixel steps along the line, each step kept once.
constexpr int kSubpixelSteps = 4;

// The code points of UTF-8 `text`; a broken byte reads as itself.
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const Utf8Character character = readUtf8(text, i);
        points.push_back(character.codePoint);
        // The loop moves on by the bytes just read, so it relies on a length of at least one, for
        // broken bytes too.
        i += character.length;
    }
    return points;
}

// These three never reach the glyph drawing: `setText` splits at a line feed, drops a carriage
// return and turns a tab into a space. A font without glyphs for them therefore still counts as
// covering the text.
bool isLayoutControl(uint32_t point) {
    return point == '\n' || point == '\r' || point == '\t';
}

}  // namespace

/// One font file at any pixel size: its metrics, and the glyphs drawn so far.
class TextCache::Font {
public:
    /// Reads `file`; nullptr when it cannot be read or is no font.
    static std::unique_ptr<Font> open(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return nullptr;
        }
        // The constructor is private, which rules out std::make_unique here.
        auto font = std::unique_ptr<Font>(new Font);
        font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        if (font->bytes_.empty() || offset < 0 || stbtt_InitFont(&font->info_, data, offset) == 0) {
            return nullptr;
        }
        stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &font->lineGap_);
        return font;
    }

    // Glyph index 0 is the font's "missing" glyph, so a single code point that maps to it makes
    // the answer false.
    bool covers(const std::vector<uint32_t>& points) const {
        return std::all_of(points.begin(), points.end(), [this](uint32_t point) {
            return isLayoutControl(point) ||
                   stbtt_FindGlyphIndex(&info_, static_cast<int>(point)) != 0;
        });
    }

    /// The sizes of one line of glyphs at `pixelSize`: the scale, the pixels above the baseline,
    /// the height of one line and the step from one line to the next, all whole pixels.
    struct Metrics {
        float scale = 0.0f;
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
    };
    // Rounding the parts above and below the baseline up separately keeps the baseline on a whole
    // pixel row. With 2048 units to the em, ascent 1900, descent -500 and line gap 100, size 16
    // gives a scale of 1/128: 14.8 becomes 15 above, 3.9 becomes 4 below, the height is 19, and
    // the gap of 0.78 rounds to 1 for a line step of 20.
    Metrics metrics(int pixelSize) const {
        Metrics m;
        m.scale = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
        m.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent_) * m.scale));
        const int below = static_cast<int>(std::ceil(static_cast<float>(-descent_) * m.scale));
        m.height = m.ascent + below;
        m.lineSkip =
            m.height + static_cast<int>(std::lround(static_cast<float>(lineGap_) * m.scale));
        return m;
    }

    int glyphOf(uint32_t point) const {
        return stbtt_FindGlyphIndex(&info_, static_cast<int>(point));
    }

    /// How far the pen moves over `glyph`, kerned against the glyph after it (0: none).
    float advance(int glyph, int next, float scale) const {
        int advanceWidth = 0;
        int leftBearing = 0;
        stbtt_GetGlyphHMetrics(&info_, glyph, &advanceWidth, &leftBearing);
        float step = static_cast<float>(advanceWidth);
        // Kerning is in font units like the advance width, so it has to be added before scaling.
        if (next != 0) {
            step += static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, glyph, next));
        }
        return step * scale;
    }

    /// The coverage of `glyph` at `pixelSize`, shifted right by `step` quarter pixels.
    struct Bitmap {
        int left = 0;
        int top = 0;  // from the baseline, negative upwards
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };
    // Draws a glyph on its first request and answers from `glyphs_` afterwards. The reference
    // stays good for the font's life, because a std::map does not move its elements on insertion
    // and nothing is erased from this one. Being const does not make it read-only: two threads
    // must not call it on one font at the same time.
    const Bitmap& bitmap(int glyph, int pixelSize, int step) const {
        const auto key = std::make_tuple(glyph, pixelSize, step);
        auto found = glyphs_.find(key);
        if (found != glyphs_.end()) {
            return found->second;
        }
        const float scale = metrics(pixelSize).scale;
        const float shift = static_cast<float>(step) / kSubpixelSteps;
        Bitmap drawn;
        int x1 = 0;
        int y1 = 0;
        // `left` and `top` are the first column and row of the box, `x1` and `y1` the ones just
        // past its end, so the differences are the size. The shift has to be the same here and in
        // the drawing below, or the glyph would not match its box.
        stbtt_GetGlyphBitmapBoxSubpixel(&info_, glyph, scale, scale, shift, 0.0f, &drawn.left,
                                        &drawn.top, &x1, &y1);
        drawn.width = std::max(0, x1 - drawn.left);
        drawn.height = std::max(0, y1 - drawn.top);
        drawn.coverage.resize(static_cast<size_t>(drawn.width) * drawn.height);
        // A glyph without an outline, such as a space, has an empty box. Nothing is drawn for it,
        // but the empty bitmap is kept like any other.
        if (!drawn.coverage.empty()) {
            stbtt_MakeGlyphBitmapSubpixel(&info_, drawn.coverage.data(), drawn.width, drawn.height,
                                          drawn.width, scale, scale, shift, 0.0f, glyph);
        }
        return glyphs_.emplace(key, std::move(drawn)).first->second;
    }

private:
    Font() = default;

    // `info_` points into these bytes rather than holding a copy, so they must stay unchanged as
    // long as the font is in use.
    std::vector<char> bytes_;
    stbtt_fontinfo info_{};
    // This and the next two are in unscaled font units; `descent_` is normally negative, as it
    // lies below the baseline.
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
    mutable std::map<std::tuple<int, int, int>, Bitmap> glyphs_;
};

namespace {

using Font = TextCache::Font;

// A required font that is missing or unreadable throws. An optional one gives nullptr in both
// cases, so a fallback that fails to open is simply left out.
std::unique_ptr<Font> openFont(const std::string& file, bool required) {
    if (file.empty()) {
        if (required) {
            throw std::runtime_error("no font file is given for the interface's text");
        }
        return nullptr;
    }
    std::unique_ptr<Font> font = Font::open(file);
    if (!font && required) {
        throw std::runtime_error("cannot open the font " + file +
                                 " (it cannot be read, or it is no TrueType font)");
    }
    return font;
}

/// A text set in lines at one size: each line's code points and width in pixels.
struct SetText {
    struct Line {
        std::vector<uint32_t> points;
        int width = 0;
    };
    // Holds at least one line once `setText` is done, even for text of nothing but line breaks.
    std::vector<Line> lines;
    Font::Metrics metrics;
    int width = 0;
    int height = 0;
};

// Measures the glyphs from `begin` up to but not including `end`. The last one is not kerned
// against whatever follows the range, so a piece measures the same as it will when it stands on a
// line by itself.
float widthOf(const Font& font, const std::vector<uint32_t>& points, size_t begin, size_t end,
              float scale) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        const int next = i + 1 < end ? font.glyphOf(points[i + 1]) : 0;
        width += font.advance(font.glyphOf(points[i]), next, scale);
    }
    return width;
}

// Rounds up, but forgives a thousandth of a pixel that float sums may add: 12.0004 stays 12, while
// 12.01 becomes 13. Without that, a line that exactly fits could be broken.
int wholeWidth(float width) {
    return static_cast<int>(std::ceil(width - 0.001f));
}

// Breaks one paragraph (no line breaks in it) into lines no wider than `wrapWidth` where it can:
// at spaces, a word wider than the width on a line of its own. The spaces a line breaks at are
// left out.
void wrapParagraph(const Font& font, const std::vector<uint32_t>& points, float scale,
                   int wrapWidth, std::vector<SetText::Line>& lines) {
    size_t start = 0;
    while (true) {
        size_t end = points.size();
        // A `wrapWidth` of 0 or less turns wrapping off. With glyphs and spaces 10 pixels wide and
        // a width of 55, "aa bb cc" measures 80 and is too wide; the spaces end pieces of 20 and
        // 50 pixels, so the line is cut at the second one and "cc" goes on to the next round.
        if (wrapWidth > 0 && wholeWidth(widthOf(font, points, start, end, scale)) > wrapWidth) {
            // The last space that keeps the line within the width, else the first space at all.
            size_t fitting = std::string::npos;
            size_t first = std::string::npos;
            for (size_t i = start; i < points.size(); ++i) {
                if (points[i] != ' ') {
                    continue;
                }
                // A space right at the start is no place to cut, as that would put out an empty
                // line.
                if (first == std::string::npos && i > start) {
                    first = i;
                }
                if (i > start && wholeWidth(widthOf(font, points, start, i, scale)) <= wrapWidth) {
                    fitting = i;
                } else if (i > start) {
                    // Later spaces only make the piece longer, so the search ends at the first one
                    // that is too far. `first` is already set by then, which lets an overlong word
                    // take a line up to the space after it.
                    break;
                }
            }
            // With no space to cut at, both are npos and the rest of the paragraph stays on one
            // line, wider than asked.
            const size_t cut = fitting != std::string::npos ? fitting : first;
            if (cut != std::string::npos) {
                end = cut;
            }
        }
        SetText::Line line;
        line.points.assign(points.begin() + static_cast<std::ptrdiff_t>(start),
                           points.begin() + static_cast<std::ptrdiff_t>(end));
        line.width = wholeWidth(widthOf(font, points, start, end, scale));
        lines.push_back(std::move(line));
        // Testing this after the line is added gives an empty paragraph one empty line, which is
        // how blank lines in the text keep their height.
        if (end >= points.size()) {
            return;
        }
        start = end;
        while (start < points.size() && points[start] == ' ') {
            ++start;
        }
        // Only spaces were left after the cut, so no further line is started for them.
        if (start >= points.size()) {
            return;
        }
    }
}

SetText setText(const Font& font, const std::string& text, int pixelSize, int wrapWidth) {
    SetText set;
    set.metrics = font.metrics(pixelSize);
    std::vector<uint32_t> paragraph;
    const std::vector<uint32_t> points = codePoints(text);
    // Runs one step past the last code point so that the final paragraph is set without needing a
    // line break after it. "a\n" therefore gives two lines, the second empty, and "\r\n" counts as
    // one break.
    for (size_t i = 0; i <= points.size(); ++i) {
        if (i < points.size() && points[i] != '\n') {
            if (points[i] != '\r') {
                paragraph.push_back(points[i] == '\t' ? ' ' : points[i]);
            }
            continue;
        }
        wrapParagraph(font, paragraph, set.metrics.scale, wrapWidth, set.lines);
        paragraph.clear();
    }
    for (const SetText::Line& line : set.lines) {
        set.width = std::max(set.width, line.width);
    }
    // Text without any advance, such as a lone line break, would otherwise give a texture of zero
    // width.
    set.width = std::max(set.width, 1);
    // The last line adds its own height without the gap below it: three lines of height 19 and
    // step 20 take 20 + 20 + 19 = 59 pixels.
    set.height =
        set.metrics.height + set.metrics.lineSkip * (static_cast<int>(set.lines.size()) - 1);
    return set;
}

// The width of the widest word of `text` at `pixelSize`.
int widestWord(const Font& font, const std::string& text, int pixelSize) {
    const float scale = font.metrics(pixelSize).scale;
    const std::vector<uint32_t> points = codePoints(text);
    int widest = 0;
    size_t start = 0;
    for (size_t i = 0; i <= points.size(); ++i) {
        if (i == points.size() || points[i] == ' ' || points[i] == '\n') {
            // Spaces or line breaks in a row leave an empty stretch between them, which is no
            // word.
            if (i > start) {
                widest = std::max(widest, wholeWidth(widthOf(font, points, start, i, scale)));
            }
            start = i + 1;
        }
    }
    return widest;
}

// Whether a block of `height` pixels whose widest word is `widest` fits the box of `style`.
bool fitsBox(int height, int widest, const TextStyle& style) {
    // The width test looks at words, not lines, because wrapping can shorten a line but never
    // splits a word. A `fitHeight` of 0 or less means there is no box, and everything fits.
    return style.fitHeight <= 0 || (height <= style.fitHeight && widest <= style.wrapWidth);
}

// The coverage of `set`: one byte per pixel, rows from the top.
std::vector<uint8_t> drawCoverage(const Font& font, const SetText& set, int pixelSize,
                                  TextAlignment alignment) {
    std::vector<uint8_t> coverage(static_cast<size_t>(set.width) * set.height, 0);
    for (size_t row = 0; row < set.lines.size(); ++row) {
        const SetText::Line& line = set.lines[row];
        const int spare = set.width - line.width;
        // The spare width is halved as an integer so that a centred line also starts on a whole
        // pixel: 7 spare pixels put it at 3.
        float pen = alignment == TextAlignment::Left    ? 0.0f
                    : alignment == TextAlignment::Right ? static_cast<float>(spare)
                                                        : static_cast<float>(spare / 2);
        const int baseline = static_cast<int>(row) * set.metrics.lineSkip + set.metrics.ascent;
        for (size_t i = 0; i < line.points.size(); ++i) {
            const int glyph = font.glyphOf(line.points[i]);
            const int next = i + 1 < line.points.size() ? font.glyphOf(line.points[i + 1]) : 0;
            const float whole = std::floor(pen);
            // The pen is split into a whole pixel and a quarter step. At 10.6 the glyph goes to
            // column 10 with step 2, drawn half a pixel to the right. The limit keeps the step at
            // 3 should rounding carry the fraction up to 1.
            const int step =
                std::min(kSubpixelSteps - 1, static_cast<int>((pen - whole) * kSubpixelSteps));
            const Font::Bitmap& bitmap = font.bitmap(glyph, pixelSize, step);
            const int originX = static_cast<int>(whole) + bitmap.left;
            const int originY = baseline + bitmap.top;
            for (int y = 0; y < bitmap.height; ++y) {
                const int targetY = originY + y;
                // Ink may reach beyond the measured block, since that is built from advances and
                // font metrics rather than glyph boxes. Such pixels are cut off here and in the
                // column test below; writing them would leave the buffer or land in another row.
                if (targetY < 0 || targetY >= set.height) {
                    continue;
                }
                for (int x = 0; x < bitmap.width; ++x) {
                    const int targetX = originX + x;
                    if (targetX < 0 || targetX >= set.width) {
                        continue;
                    }
                    uint8_t& target = coverage[static_cast<size_t>(targetY) * set.width + targetX];
                    // Neighbouring glyphs can touch the same pixel, so their coverage is added, in
                    // an int and capped: 200 and 100 give 255 instead of wrapping round to 44.
                    const int sum =
                        target + bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
                    target = static_cast<uint8_t>(std::min(sum, 255));
                }
            }
            pen += font.advance(glyph, next, set.metrics.scale);
        }
    }
    return coverage;
}

// The box around every pixel of `coverage` that is not wholly clear, grown by a pixel on each
// side for filtering; an empty box when all of it is clear.
void findInk(const std::vector<uint8_t>& coverage, int width, int height, TextTexture& texture) {
    // The bounds start inside out, so the first inked pixel sets all four, and a `right` still at
    // -1 means there was none.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (coverage[static_cast<size_t>(y) * width + x] != 0) {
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
    // `right` is the last inked column, so one more makes it an end and another adds the margin.
    // Ink in columns 10 to 19 of 50 gives `inkX` 9 and width 21 - 9 = 12. The limits keep the
    // margin inside the texture.
    texture.inkWidth = std::min(width, right + 2) - texture.inkX;
    texture.inkHeight = std::min(height, bottom + 2) - texture.inkY;
}

}  // namespace

// Each field is mixed into the result so far, so the order of the fields counts. Keys that compare
// equal must hash equal, so nothing belongs here that their comparison ignores.
size_t TextCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>()(key.text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(key.style.pixelSize));
    mix(static_cast<size_t>(key.style.wrapWidth));
    mix(static_cast<size_t>(key.style.fitHeight));
    mix(static_cast<size_t>(key.style.alignment));
    mix(key.style.bold ? 1 : 0);
    mix(static_cast<size_t>(key.style.outline));
    return h;
}

// Throws when the regular or bold font cannot be opened, which is why `fontFor` can use both
// without a check; only the fallback may be null.
TextCache::TextCache(const FontFiles& files)
    : regular_(openFont(files.regular, true)),
      bold_(openFont(files.bold, true)),
      fallback_(openFont(files.fallback, false)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture != 0) {
            glDeleteTextures(1, &entry.texture.texture);
        }
    }
}

// Chooses one font for the whole text, never a mix. The fallback is taken only when the main font
// lacks something and the fallback has everything; if neither covers it all, the main font is used
// and shows its missing glyph. The fallback has no bold form, so `bold` makes no difference to
// text that ends up in it.
const TextCache::Font& TextCache::fontFor(const std::string& text, bool bold) const {
    const Font& main = bold ? *bold_ : *regular_;
    if (!fallback_) {
        return main;
    }
    const std::vector<uint32_t> points = codePoints(text);
    if (main.covers(points) || !fallback_->covers(points)) {
        return main;
    }
    return *fallback_;
}

namespace {

// White glyphs of `coverage` (`width` × `height`) on a black edge `outline` pixels wide, as RGBA
// `outline` pixels larger on every side: the tint the text is drawn in colours the glyphs and
// leaves the edge dark. `coverage` becomes the padded coverage of glyphs and edge together.
std::vector<uint8_t> withOutline(std::vector<uint8_t>& coverage, int width, int height,
                                 int outline) {
    const int paddedWidth = width + 2 * outline;
    const int paddedHeight = height + 2 * outline;
    // Takes positions in the padded picture and reads the original one, giving 0 in the border, so
    // the brush can reach over the sides freely.
    const auto glyphAt = [&](int x, int y) -> int {
        x -= outline;
        y -= outline;
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)];
    };
    std::vector<uint8_t> rgba(static_cast<size_t>(paddedWidth) * paddedHeight * 4, 0);
    std::vector<uint8_t> padded(static_cast<size_t>(paddedWidth) * paddedHeight, 0);
    // Adding `outline` to the squared radius fills out the circle a little. For 2 the limit is 6:
    // the offset (2, 1) with 5 is in, the corner (2, 2) with 8 is out.
    const int reach = outline * outline + outline;  // a round brush
    for (int y = 0; y < paddedHeight; ++y) {
        for (int x = 0; x < paddedWidth; ++x) {
            int edge = 0;
            // Once the edge is at 255 no further pixel can raise it, so the remaining rows of the
            // brush are skipped.
            for (int dy = -outline; dy <= outline && edge < 255; ++dy) {
                for (int dx = -outline; dx <= outline; ++dx) {
                    if (dx * dx + dy * dy <= reach) {
                        edge = std::max(edge, glyphAt(x + dx, y + dy));
                    }
                }
            }
            const int glyph = glyphAt(x, y);
            const int alpha = std::max(edge, glyph);
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(paddedWidth) + static_cast<size_t>(x);
            padded[at] = static_cast<uint8_t>(alpha);
            // The colour is not premultiplied, so the glyph's share of the pixel goes into the
            // shade: glyph 100 under alpha 200 gives 127, and blending brings back about 100 of
            // white over the black edge. A clear pixel is set to 0 to avoid dividing by zero.
            const auto shade = static_cast<uint8_t>(alpha > 0 ? glyph * 255 / alpha : 0);
            rgba[at * 4 + 0] = shade;
            rgba[at * 4 + 1] = shade;
            rgba[at * 4 + 2] = shade;
            rgba[at * 4 + 3] = static_cast<uint8_t>(alpha);
        }
    }
    // Replaced only now, because `glyphAt` reads the original coverage up to the last pixel.
    coverage = std::move(padded);
    return rgba;
}

}  // namespace

// Reports the text at the size asked for, without the shrinking `render` does and without the
// outline's extra pixels; `fits` tells whether shrinking would be needed. Empty text or a size
// below 1 always fits.
TextExtent TextCache::measure(const std::string& text, const TextStyle& style) const {
    TextExtent extent;
    if (text.empty() || style.pixelSize < 1) {
        extent.fits = true;
        return extent;
    }
    const Font& font = fontFor(text, style.bold);
    const SetText set = setText(font, text, style.pixelSize, style.wrapWidth);
    extent.width = set.width;
    extent.height = set.height;
    extent.widestWord = widestWord(font, text, style.pixelSize);
    extent.fits = fitsBox(extent.height, extent.widestWord, style);
    return extent;
}

TextCache::Entry TextCache::render(const std::string& text, const TextStyle& style) const {
    Entry entry;
    entry.empty = true;
    const Font& font = fontFor(text, style.bold);
    // Text shrinks to no less than 45 percent of its size, rounded down: 20 may go down to 9. The
    // lower bound of 1 covers tiny sizes, where the division gives 0.
    const int smallest = std::max(1, style.pixelSize * 45 / 100);
    int size = style.pixelSize;
    SetText set = setText(font, text, size, style.wrapWidth);
    // The widest word is measured only when there is a box, as `fitsBox` ignores it otherwise. At
    // the smallest size the loop ends and the text is drawn even if it still does not fit.
    while (size > smallest &&
           !fitsBox(set.height, style.fitHeight > 0 ? widestWord(font, text, size) : 0, style)) {
        // Integer division makes each step at least one pixel smaller, so the loop ends: 20, 18,
        // 16, 14, 12, 10, 9. The lines are broken afresh each time, since smaller glyphs let more
        // words onto a line.
        size = std::max(smallest, size * 9 / 10);
        set = setText(font, text, size, style.wrapWidth);
    }
    std::vector<uint8_t> coverage = drawCoverage(font, set, size, style.alignment);
    // Every pixel starts white and only alpha carries the glyphs. Clear pixels being white too
    // keeps linear filtering from darkening the glyph edges.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    if (style.outline > 0) {
        rgba = withOutline(coverage, set.width, set.height, style.outline);
        // The size must grow along with the padded pixels, because the upload and `findInk` both
        // read their buffers by it.
        set.width += 2 * style.outline;
        set.height += 2 * style.outline;
    } else {
        for (size_t i = 0; i < coverage.size(); ++i) {
            rgba[i * 4 + 3] = coverage[i];
        }
    }
    glGenTextures(1, &entry.texture.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture.texture);
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without them
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, set.width, set.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Runs after the outline is added, so the ink box takes in the dark edge as well.
    findInk(coverage, set.width, set.height, entry.texture);
    entry.texture.width = set.width;
    entry.texture.height = set.height;
    entry.empty = false;
    return entry;
}

// Returns nullptr for empty text or a size below 1. Otherwise the pointer leads into the cached
// entry, so it must not be used after an `endFrame` has dropped that entry; asking again each
// frame keeps it alive.
const TextTexture* TextCache::get(const std::string& text, const TextStyle& style) {
    if (text.empty() || style.pixelSize < 1) {
        return nullptr;
    }
    Key key{text, style};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::move(key), render(text, style)).first;
    }
    // Set on hits as well as misses, so text drawn in every frame never grows old.
    it->second.lastUsed = frame_;
    return it->second.empty ? nullptr : &it->second.texture;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // The texture has to go before the entry, which holds the only record of its name
            // here.
            if (it->second.texture.texture != 0) {
                glDeleteTextures(1, &it->second.texture.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
