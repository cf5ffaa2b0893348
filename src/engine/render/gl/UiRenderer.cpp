/*
 * Turns a scene's widgets into a list of rectangles and draws that list with OpenGL ES. Preparing
 * walks the widgets in draw order and appends quads in viewport pixels; drawing walks the quads in
 * the same order, gathers neighbours that need the same GL state into one batch, and flushes it
 * when that state changes or a camera picture interrupts it. List order is therefore the only
 * depth there is. The covered rows are read from the prepared list, so they hold from one
 * preparation to the next.
 */
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonLook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::gl {

namespace {

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 unit = aPosition / uViewport;
    gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Plain rectangles need no texture: the white one would give each pixel its colour unchanged.
const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Texts from this size up are set in bold: headings, counters and button captions.
constexpr int kBoldFromSize = 30;

// The nearest button on `object` or above it, up to its canvas.
const Button* owningButton(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        if (const Button* button = at->getComponent<Button>()) {
            return button;
        }
        // Checked after the button, so a button on the canvas's own object still counts, while one
        // above the canvas does not reach into it.
        if (at->getComponent<Canvas>() != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

TextStyle textStyleFor(const Text& text, float scale) {
    const UiRect rect = text.worldRect();
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    // At least 1 for a wrapping text, because 0 stands for no wrapping: a box narrower than half a
    // pixel would otherwise switch wrapping off.
    style.wrapWidth =
        text.wrap() ? std::max(1, static_cast<int>(std::lround(rect.size.x * scale))) : 0;
    style.fitHeight =
        text.wrap() ? std::max(1, static_cast<int>(std::lround(rect.size.y * scale))) : 0;
    style.alignment = text.alignment();
    // Judged in canvas units, not pixels, so a text keeps its weight at every scale: size 30 at
    // scale 0.5 is set at 15 pixels and still bold.
    style.bold = text.fontSize() >= kBoldFromSize;
    if (text.outlineWidth() > 0.0f) {
        style.outline = std::max(1, static_cast<int>(std::lround(text.outlineWidth() * scale)));
    }
    return style;
}

UiRenderer::UiRenderer(const FontFiles& fonts)
    : program_("interface", kUiVertex, kUiFragment),
      flatProgram_("interface rectangles", kUiVertex, kFlatFragment),
      texts_(fonts) {
    // One white pixel: multiplied with the vertex colour it yields that colour. Its name also
    // marks plain rectangles for addQuad and batchQuad.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // While bound to the texture unit, a sampler's settings replace the texture's own, so
    // pixel-exact texts can be read unfiltered without altering the cached textures.
    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound at that moment in the vertex array, so the buffer
    // has to be bound first. Locations 0, 1 and 2 match the layout in kUiVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteSamplers(1, &nearestSampler_);
}

// Canvas points have their origin in the middle and y upwards, pixels start at the top-left with y
// downwards. On a 1000 by 2000 canvas at scale 0.5 the point (-500, 1000) becomes (0, 0) and (0,
// 0) becomes (250, 500).
Vec2 UiRenderer::toPixels(Vec2 canvasPoint) const {
    const CanvasSpace& canvas = CanvasSpace::current();
    return {(canvasPoint.x + canvas.width() * 0.5f) * scale_,
            (canvas.height() * 0.5f - canvasPoint.y) * scale_};
}

void UiRenderer::addQuad(Vec2 topLeft, Vec2 size, Vec4 color, GLuint texture) {
    // A textured quad is not marked opaque even at full alpha, as its texture may have clear
    // pixels; so it hides nothing in coveredRows and drawPrepared.
    quads_.push_back({topLeft, size, color, texture, texture == whiteTexture_ && color.a >= 1.0f});
}

void UiRenderer::addPictures(const Widget& widget) {
    // A window faded out wholly shows no picture; one partly faded shows it whole.
    if (widget.groupAlpha() <= 0.0f) {
        return;
    }
    for (const auto& [area, camera] : pictures_) {
        if (area != &widget.object()) {
            continue;
        }
        const UiRect rect = widget.worldRect();
        if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
            return;
        }
        Quad quad{toPixels({rect.min().x, rect.max().y}), rect.size * scale_, Vec4(1.0f), 0, false};
        quad.picture = camera;
        quads_.push_back(quad);
    }
}

void UiRenderer::addText(Vec2 at, const TextTexture& texture, Vec4 color) {
    const Vec2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
    if (plain_) {
        addQuad(at, size, color, texture.texture);
        return;
    }
    if (texture.inkWidth <= 0 || texture.inkHeight <= 0) {
        return;
    }
    const Vec2 inkAt(static_cast<float>(texture.inkX), static_cast<float>(texture.inkY));
    const Vec2 inkSize(static_cast<float>(texture.inkWidth), static_cast<float>(texture.inkHeight));
    // The texture coordinates cut out the ink box: in a 100 by 40 texture with ink at (10, 8)
    // sized 80 by 20 they run from (0.1, 0.2) to (0.9, 0.7), and the quad moves by (10, 8) to keep
    // the glyphs in place.
    Quad quad{
        at + inkAt, inkSize, color, texture.texture, false, inkAt / size, (inkAt + inkSize) / size};
    quad.pixelExact = at == glm::round(at);
    quads_.push_back(quad);
}

void UiRenderer::batchQuad(const Quad& quad) {
    // Lean drawing keeps plain rectangles apart from textured ones, and opaque ones apart from
    // see-through ones: those need neither the texture nor blending.
    const bool flat = !plain_ && quad.texture == whiteTexture_;
    const bool blends = !(flat && quad.opaque);
    const bool nearest = !plain_ && !flat && quad.pixelExact;
    // The waiting quads belong to the old state, and flush reads these fields, so they are drawn
    // before the fields change.
    if (quad.texture != batchTexture_ || flat != batchFlat_ || blends != batchBlends_ ||
        nearest != batchNearest_) {
        flush();
        batchTexture_ = quad.texture;
        batchFlat_ = flat;
        batchBlends_ = blends;
        batchNearest_ = nearest;
    }
    const Vec4 color = quad.color;
    const Vec2 a = quad.topLeft;
    const Vec2 b = quad.topLeft + quad.size;
    const Vec2 u = quad.uvLow;
    const Vec2 v = quad.uvHigh;
    batch_.insert(batch_.end(), {{{a.x, a.y}, {u.x, u.y}, color},
                                 {{b.x, a.y}, {v.x, u.y}, color},
                                 {{b.x, b.y}, {v.x, v.y}, color},
                                 {{a.x, a.y}, {u.x, u.y}, color},
                                 {{b.x, b.y}, {v.x, v.y}, color},
                                 {{a.x, b.y}, {u.x, v.y}, color}});
}

void UiRenderer::flush() {
    if (batch_.empty()) {
        return;
    }
    const GlProgram& program = batchFlat_ ? flatProgram_ : program_;
    // Uniforms belong to a program, so the viewport is set again at each switch; batches in a row
    // with the same program skip this.
    if (&program != usedProgram_) {
        usedProgram_ = &program;
        program.use();
        glUniform2f(program.uniform("uViewport"), viewport_.x, viewport_.y);
    }
    if (batchBlends_) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindSampler(0, batchNearest_ ? nearestSampler_ : 0);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void UiRenderer::draw(const Scene& scene, const UiEventSystem& events, int viewportWidth,
                      int viewportHeight, double realTime) {
    prepare(scene, events, viewportWidth, viewportHeight, realTime);
    drawPrepared();
}

UiRenderer::CoveredRows UiRenderer::coveredRows() const {
    // Grown from each edge while an opaque panel spanning the whole width reaches it; a pixel
    // row on the panel's edge is left out, as it may be only partly covered.
    CoveredRows rows;
    float top = 0.0f;
    float bottom = viewport_.y;
    // Repeats because quads come in draw order, not by position: with a panel at rows 100 to 180
    // listed before one at 0 to 100, the first pass reaches 100 and the second 180. An edge moves
    // only when it gains ground, so the loop ends.
    for (bool grew = true; grew && !plain_;) {
        grew = false;
        for (const Quad& quad : quads_) {
            if (!quad.opaque || quad.topLeft.x > 0.0f ||
                quad.topLeft.x + quad.size.x < viewport_.x) {
                continue;
            }
            const float y0 = quad.topLeft.y;
            const float y1 = quad.topLeft.y + quad.size.y;
            if (y0 <= top && y1 > top) {
                top = y1;
                grew = true;
            }
            if (y1 >= bottom && y0 < bottom) {
                bottom = y0;
                grew = true;
            }
        }
    }
    // A top edge at 180.5 gives 179 rows; no panel gives -1, raised to 0. One panel over a whole
    // viewport 1000 rows high moves both edges and yields 999 for each, so the two counts can add
    // up to more than the height.
    rows.top = std::max(0, static_cast<int>(std::floor(top)) - 1);
    rows.bottom = std::max(0, static_cast<int>(std::floor(viewport_.y - bottom)) - 1);
    return rows;
}

void UiRenderer::beginBatches() {
    program_.use();
    glUniform2f(program_.uniform("uViewport"), viewport_.x, viewport_.y);
    glUniform1i(program_.uniform("uTexture"), 0);
    usedProgram_ = &program_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that see-through quads leave an opaque target opaque: alpha 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The batch must be empty here, since quads gathered earlier would be drawn with these values.
    batchTexture_ = whiteTexture_;
    batchFlat_ = false;
    batchBlends_ = true;
    batchNearest_ = false;
}

void UiRenderer::drawPrepared(const PictureDrawer& drawPicture) {
    picturesDrawn_ = 0;
    beginBatches();
    for (size_t i = 0; i < quads_.size(); ++i) {
        const Quad& quad = quads_[i];
        if (!plain_) {
            // Left out when an opaque rectangle drawn later covers it whole.
            const auto covers = [&quad](const Quad& later) {
                // One later rectangle must cover the quad by itself; shared edges count. A quad at
                // (10, 10) sized 50 by 50 disappears under one at (0, 0) sized 100 by 100. A
                // covered picture is skipped too, before its camera is drawn.
                return later.opaque && later.topLeft.x <= quad.topLeft.x &&
                       later.topLeft.y <= quad.topLeft.y &&
                       later.topLeft.x + later.size.x >= quad.topLeft.x + quad.size.x &&
                       later.topLeft.y + later.size.y >= quad.topLeft.y + quad.size.y;
            };
            if (std::any_of(quads_.begin() + static_cast<std::ptrdiff_t>(i) + 1, quads_.end(),
                            covers)) {
                continue;
            }
        }
        if (quad.picture == nullptr) {
            batchQuad(quad);
            continue;
        }
        if (drawPicture) {
            // What the interface drew so far lies under the picture.
            flush();
            // A sampler left bound would override the filtering of whatever texture the drawer
            // puts on unit 0.
            glBindSampler(0, 0);
            drawPicture(*quad.picture, quad.topLeft, quad.size);
            ++picturesDrawn_;
            beginBatches();
        }
    }
    flush();
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    // Ends a frame for the text cache, so a text that prepare stops asking for loses its texture
    // after a few of these calls.
    texts_.endFrame();
}

void UiRenderer::prepare(const Scene& scene, const UiEventSystem& events, int viewportWidth,
                         int viewportHeight, double realTime) {
    widgetsDrawn_ = 0;
    quads_.clear();
    viewport_ = Vec2(static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    // The width alone sets the scale for both axes: 540 pixels over a canvas 1080 units wide give
    // 0.5. toPixels combines it with the current canvas, so the canvas must not change while
    // preparing.
    scale_ = viewport_.x / CanvasSpace::current().width();

    // The picture cameras that draw this frame: shown, with a shown area to draw into.
    pictures_.clear();
    const TrackedComponents<Camera> cameras = scene.trackedComponents<Camera>();
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = cameras[i];
        const Object* area = camera.isPictureCamera() ? camera.pictureArea() : nullptr;
        if (area != nullptr && camera.object().activeInHierarchy() && area->activeInHierarchy()) {
            pictures_.emplace_back(area, &camera);
        }
    }

    // Input fields decide which of their two texts shows.
    const InputField* editing = events.focusedField();
    std::set<const Widget*> hidden;
    const TrackedComponents<InputField> fields = scene.trackedComponents<InputField>();
    for (size_t i = 0; i < fields.size(); ++i) {
        const InputField* field = &fields[i];
        if (!field->object().activeInHierarchy()) {
            continue;
        }
        // The composition is not yet part of the field's text, so the field may still ask for its
        // placeholder; hiding it keeps the two from overlapping.
        const bool composing = field == editing && !events.composition().empty();
        if (field->placeholder() != nullptr && (!field->showsPlaceholder() || composing)) {
            hidden.insert(field->placeholder());
        }
    }

    const std::vector<Widget*> ordered = widgetsInDrawOrder(scene);
    const size_t underModal = widgetsUnderModal(ordered, topModalWindow(scene));
    for (size_t i = 0; i < ordered.size(); ++i) {
        const Widget* widget = ordered[i];
        if (hidden.count(widget) == 0) {
            addWidget(*widget, events, editing, realTime, i < underModal);
        }
        // Outside the hidden test and after the widget's own quads, so a picture lies over its
        // area's image and appears even where the widget itself draws nothing.
        if (!pictures_.empty()) {
            addPictures(*widget);
        }
    }
}

void UiRenderer::addWidget(const Widget& widget, const UiEventSystem& events,
                           const InputField* editing, double realTime, bool underModal) {
    const auto* image = dynamic_cast<const Image*>(&widget);
    const auto* text = image == nullptr ? dynamic_cast<const Text*>(&widget) : nullptr;
    if (image == nullptr && text == nullptr) {
        return;  // a bare widget is an invisible panel
    }
    Vec4 color = widget.color();
    color.a = widget.effectiveAlpha();
    float inset = 0.0f;
    if (const Button* button = owningButton(widget.object())) {
        const bool face = image != nullptr && &button->object() == &widget.object();
        const ButtonLook look =
            buttonLook(buttonStateOf(*button, events, underModal), color, face, realTime);
        color = look.color;
        inset = look.inset;
    }
    // Tested after the look, which may change the alpha. Leaving here also skips the caret and the
    // cache request, so a text that stays faded out gives up its texture.
    if (color.a <= 0.0f) {
        return;
    }

    if (image != nullptr) {
        UiRect rect = image->filledRect();
        if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
            return;
        }
        // The inset is a share of the shorter side, taken twice from both dimensions: 200 by 80
        // with 0.05 loses 8 each way and becomes 192 by 72.
        rect.size -= glm::min(rect.size.x, rect.size.y) * inset * 2.0f;
        const Vec2 topLeft = toPixels({rect.min().x, rect.max().y});
        addQuad(topLeft, rect.size * scale_, color, whiteTexture_);
        ++widgetsDrawn_;
        return;
    }

    const UiRect rect = text->worldRect();
    const bool isEditing = editing != nullptr && editing->textComponent() == text;
    const std::string shown = isEditing ? text->text() + events.composition() : text->text();
    const TextStyle style = textStyleFor(*text, scale_);
    const TextTexture* texture = texts_.get(shown, style);

    const Vec2 rectTopLeft = toPixels({rect.min().x, rect.max().y});
    const Vec2 rectSize = rect.size * scale_;
    // An empty text has no texture; it counts as zero wide and one font size high, so the caret
    // still gets a position that follows the alignment.
    const Vec2 textSize = texture != nullptr ? Vec2(static_cast<float>(texture->width),
                                                    static_cast<float>(texture->height))
                                             : Vec2(0.0f, static_cast<float>(style.pixelSize));
    float x = rectTopLeft.x + (rectSize.x - textSize.x) * 0.5f;
    if (text->alignment() == TextAlignment::Left) {
        x = rectTopLeft.x;
    } else if (text->alignment() == TextAlignment::Right) {
        x = rectTopLeft.x + rectSize.x - textSize.x;
    }
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const Vec2 at(std::round(x), std::round(rectTopLeft.y + (rectSize.y - textSize.y) * 0.5f));
    if (texture != nullptr) {
        addText(at, *texture, color);
        ++widgetsDrawn_;
    }
    // Shown for the first 0.6 of every second: at 12.3 seconds the caret is there, at 12.7 it is
    // not.
    if (isEditing && std::fmod(realTime, 1.0) < 0.6) {
        const float caretHeight = static_cast<float>(style.pixelSize) * 1.1f;
        // After the last glyph's ink: a centred text's texture is as wide as its box.
        const float textEnd = texture == nullptr ? at.x
                              : texture->inkWidth > 0
                                  ? at.x + static_cast<float>(texture->inkX + texture->inkWidth)
                                  : at.x + textSize.x * 0.5f;
        // Two canvas units behind the text and at least one pixel wide, so that it does not vanish
        // at small scales: at 0.2 the width 0.4 rounds to 0 and becomes 1.
        const Vec2 caretAt(std::round(textEnd + 2.0f * scale_),
                           std::round(rectTopLeft.y + (rectSize.y - caretHeight) * 0.5f));
        addQuad(caretAt, {std::max(1.0f, std::round(2.0f * scale_)), caretHeight}, color,
                whiteTexture_);
    }
}

}  // namespace engine::gl
