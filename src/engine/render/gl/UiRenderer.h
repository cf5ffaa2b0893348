#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextCache.h"

namespace engine {
class Camera;
class InputField;
class Object;
class Scene;
class Text;
class UiEventSystem;
class Widget;
}  // namespace engine

namespace engine::gl {

/// How the interface sets `text` when a canvas unit is `scale` pixels: its font size in pixels,
/// wrapped at its rectangle's width and shrunk to fit its height, bold from heading sizes up.
TextStyle textStyleFor(const Text& text, float scale);

/// Draws the interface of a scene over the 3-D view, widget by widget in draw order: images as
/// filled rectangles, texts set sharp at the screen's own pixel size. Buttons look pressed while
/// a finger holds them and greyed while they do not respond (see ButtonLook); canvas groups fade
/// what is under them; the input field being edited shows what is typed, the composition and a
/// caret. A picture camera's view is drawn where its area's widget is drawn, so what the interface
/// draws later lies over it. Needs a current GL context for its whole life.
class UiRenderer {
public:
    explicit UiRenderer(const FontFiles& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws into the current viewport, which shows the whole current canvas in
    /// `viewportWidth` x `viewportHeight` pixels. `realTime` (seconds) blinks the caret.
    void draw(const Scene& scene, const UiEventSystem& events, int viewportWidth,
              int viewportHeight, double realTime);
    /// The two halves of draw: what to draw this frame, worked out before the 3-D view is drawn
    /// so that it can leave out what the interface will cover; then the drawing.
    void prepare(const Scene& scene, const UiEventSystem& events, int viewportWidth,
                 int viewportHeight, double realTime);
    /// Draws a picture camera's view into the rectangle of its area, `topLeft` and `size` in
    /// viewport pixels from the top-left. Whatever GL state it changes, the interface sets again.
    using PictureDrawer = std::function<void(const Camera& camera, Vec2 topLeft, Vec2 size)>;
    /// Without a drawer the pictures are left out; the interface under them shows.
    void drawPrepared(const PictureDrawer& drawPicture = {});

    /// Viewport rows, counted from the top and from the bottom edge, that opaque full-width
    /// panels of the prepared frame cover wholly; nothing drawn there before the interface shows.
    struct CoveredRows {
        int top = 0;
        int bottom = 0;
    };
    CoveredRows coveredRows() const;

    /// Plain drawing draws also the rectangles that later opaque ones hide, covers no rows, and
    /// draws every quad textured and blended, texts in their whole boxes, as the interface was
    /// first drawn; benchmarks and checks compare it with the default. The default draws plain
    /// rectangles without a texture, opaque ones without blending, and of a text only its ink.
    void setPlain(bool plain) { plain_ = plain; }
    /// Widgets drawn by the last `draw`.
    int widgetsDrawn() const { return widgetsDrawn_; }
    /// Picture cameras' views the last `drawPrepared` drew.
    int picturesDrawn() const { return picturesDrawn_; }
    TextCache& texts() { return texts_; }

private:
    struct Vertex {
        Vec2 position;  // viewport pixels from the top-left
        Vec2 uv;
        Vec4 color;
    };
    /// A rectangle in viewport pixels from the top-left.
    struct Quad {
        Vec2 topLeft;
        Vec2 size;
        Vec4 color;
        GLuint texture;
        bool opaque;  // plain colour, not see-through: hides what is under it
        Vec2 uvLow{0.0f};
        Vec2 uvHigh{1.0f};
        // Whole pixels, one texture pixel to a screen pixel: every pixel centre falls on a texture
        // pixel's centre, so the nearest texture pixel is the filtered colour.
        bool pixelExact = false;
        // A picture camera's view in this rectangle instead of a colour.
        const Camera* picture = nullptr;
    };

    void addQuad(Vec2 topLeft, Vec2 size, Vec4 color, GLuint texture);
    /// The quads of one widget in draw order, `editing` the input field being edited or nullptr.
    // `underModal`: the widget lies under an open modal window, so its buttons are inert.
    void addWidget(const Widget& widget, const UiEventSystem& events, const InputField* editing,
                   double realTime, bool underModal);
    /// The views of the shown picture cameras whose area is `widget`.
    void addPictures(const Widget& widget);
    /// The drawing state of the interface's batches, set before the first and after a picture.
    void beginBatches();
    /// A text's texture at `at` (whole pixels) in its own size; lean drawing draws only its ink.
    void addText(Vec2 at, const TextTexture& texture, Vec4 color);
    /// Adds a quad to the batch, drawing the batch first when it needs other drawing state.
    void batchQuad(const Quad& quad);
    void flush();
    Vec2 toPixels(Vec2 canvasPoint) const;

    GlProgram program_;
    GlProgram flatProgram_;
    TextCache texts_;
    GLuint whiteTexture_ = 0;
    GLuint nearestSampler_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<Quad> quads_;
    std::vector<Vertex> batch_;
    GLuint batchTexture_ = 0;
    bool batchFlat_ = false;     // drawn with flatProgram_, no texture
    bool batchBlends_ = true;    // blended over what is below
    bool batchNearest_ = false;  // textured by the nearest texture pixel
    const GlProgram* usedProgram_ = nullptr;
    bool plain_ = false;
    float scale_ = 1.0f;  // viewport pixels per canvas unit
    Vec2 viewport_{0.0f};
    int widgetsDrawn_ = 0;
    int picturesDrawn_ = 0;
    // The shown picture cameras of the prepared frame, each with its area.
    std::vector<std::pair<const Object*, const Camera*>> pictures_;
};

}  // namespace engine::gl
