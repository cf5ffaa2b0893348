/*
 * Draws one view of a scene in the current GL viewport: meshes first, then lines, particles and
 * canvas-less images as one blended stream. `draw` starts the frame: it resets the figures,
 * refills `contents_` and hands the main camera to `drawThrough`, which reads `contents_` without
 * refilling it, so another camera's view in the same frame must come after `draw`. Each view
 * clears its area, sorts its visible meshes into opaque and see-through, and draws them one by one
 * or as instanced runs built in `instances_`. The stream is rebuilt per view in `stream_` and
 * tested against the depth the opaque meshes left. The caller sets viewport and scissor
 * beforehand, and finds its scissor restored afterwards.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace engine::gl {

namespace {

// Must equal the array sizes in `kMeshLighting` and the element count of 4 that `setLighting`
// uploads; raising it alone would leave the extra lights out of the shader.
constexpr int kMaxPointLights = 4;

// The sun, the ambient light and up to four fading point lights, shared by both mesh shaders.
const char* kMeshLighting = R"(
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPlace[4];
uniform vec3 uPointColor[4];
vec3 lightAt(vec3 world, vec3 n) {
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 towards = uPointPlace[i].xyz - world;
        float distance = length(towards);
        float fade = clamp(1.0 - distance / max(uPointPlace[i].w, 0.001), 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(n, towards / max(distance, 0.0001)), 0.0);
    }
    return light;
}
)";

// Lighting per vertex: the shapes are low-poly with flat faces, and it keeps the fragment work
// of software rendering small.
const char* kLitVertexHead = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec4 uMaterial;
)";
// Light is worked out in world space, so the position goes through the world matrix first and the
// view is applied last. The normal is normalised again because the normal matrix changes its
// length when the object is scaled.
const char* kLitVertexBody = R"(out vec4 vColor;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = lightAt(world.xyz, n);
    vColor = vec4(aColor.rgb * uMaterial.rgb * light, aColor.a * uMaterial.a);
    gl_Position = uViewProjection * world;
}
)";

// The same lighting for many copies of one mesh in one call: each copy brings its own world and
// normal matrices and material colour.
const char* kInstancedVertexHead = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aWorld;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aMaterial;
uniform mat4 uViewProjection;
)";
// Must stay in step with `kLitVertexBody`, or the two ways of drawing would give different
// pictures; only the source of the matrices and material differs.
const char* kInstancedVertexBody = R"(out vec4 vColor;
void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 light = lightAt(world.xyz, n);
    vColor = vec4(aColor.rgb * aMaterial.rgb * light, aColor.a * aMaterial.a);
    gl_Position = uViewProjection * world;
}
)";

// A mesh vertex shader: its inputs, the shared lighting, then its main.
std::string meshVertexShader(const char* head, const char* body) {
    // The order matters: the head opens with `#version`, which GLSL ES requires at the very start,
    // and `lightAt` must be declared before the body calls it.
    return std::string(head) + kMeshLighting + body;
}

// Serves all three programs, since each vertex shader hands over a finished colour in `vColor`.
const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// For stream vertices, which are already in world space, so there is no world matrix and no
// lighting. Locations 0 and 2 must match `MeshCache::kPosition` and `MeshCache::kColor`, which the
// stream's vertex array uses.
const char* kPlainVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Without any light in the scene, surfaces show their own colours.
constexpr float kAmbientWithLight = 0.45f;
// A face turned straight to a white sun of intensity 1 gets 0.45 + 0.6 = 1.05 of its own colour;
// one turned away gets 0.45.
constexpr float kSunStrength = 0.6f;

// A repeatable pseudo-random number in [0, 1) for particle `index` of an effect.
float hashUnit(uint32_t seed, uint32_t index, uint32_t salt) {
    // Unsigned arithmetic wraps by definition, so the same three inputs give the same number on
    // every platform. A different `salt` gives one particle several unrelated numbers.
    uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the top 24 bits are kept, because a float holds each 24-bit integer exactly. The
    // largest result is 1 - 2^-24; converting all 32 bits could round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Filled by position in `drawMeshes`, so the order of these fields must match the order of the
// lookups there.
struct Uniforms {
    GLint viewProjection, world, normalMatrix, material, ambient, sunDirection, sunColor,
        pointCount, pointPlace, pointColor;
};

// The six planes of the view, each as (normal, distance) with the inside where the sum is >= 0.
struct Frustum {
    Vec4 planes[6];

    // A point is in view when -w <= x, y, z <= w in clip space. Each clip coordinate is the dot
    // product of a matrix row with the point, so x >= -w becomes (row 3 + row 0) · p >= 0, and
    // likewise for the other five. glm stores columns, hence the transpose to reach the rows by
    // index.
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 m = glm::transpose(viewProjection);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        for (Vec4& plane : planes) {
            // With a normal of length 1 the plane sum is a distance in world units, which
            // `outside` needs to compare it with a radius.
            plane /= glm::length(Vec3(plane));
        }
    }

    // True only when the sphere lies wholly behind one plane. A sphere near a corner of the view
    // can be out of sight and still pass, which costs a draw but never loses a visible mesh.
    bool outside(Vec3 centre, float radius) const {
        for (const Vec4& plane : planes) {
            if (glm::dot(Vec3(plane), centre) + plane.w < -radius) {
                return true;
            }
        }
        return false;
    }
};

// `program` must already be in use: the id serves only to look up the locations, while the
// glUniform calls write to the current program. Both arrays must hold four elements.
void setLighting(const GlProgram& program, const Mat4& viewProjection, Vec3 ambient,
                 Vec3 sunDirection, Vec3 sunColor, int pointCount, const Vec4* pointPlace,
                 const Vec3* pointColor) {
    const GLuint id = program.id();
    glUniformMatrix4fv(glGetUniformLocation(id, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(glGetUniformLocation(id, "uAmbient"), 1, glm::value_ptr(ambient));
    glUniform3fv(glGetUniformLocation(id, "uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform3fv(glGetUniformLocation(id, "uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform1i(glGetUniformLocation(id, "uPointCount"), pointCount);
    // All four places are sent whatever `pointCount` is; the shader's loop stops at `uPointCount`,
    // so the remaining zeros are not read.
    glUniform4fv(glGetUniformLocation(id, "uPointPlace"), 4, glm::value_ptr(pointPlace[0]));
    glUniform3fv(glGetUniformLocation(id, "uPointColor"), 4, glm::value_ptr(pointColor[0]));
}

}  // namespace

// A mesh that passed the checks of `drawMeshes`, for the length of one view.
struct SceneRenderer::Item {
    const MeshCache::GpuMesh* gpu;
    Mat4 world;
    Color color;
    // Distance of the object's origin along the camera's forward direction, not the straight
    // distance to the eye. `reach` stays 0 in one-by-one drawing.
    float depth;
    float reach;  // radius of a sphere around the mesh in the world
};

// One copy's attributes, as the instanced shader reads them.
struct SceneRenderer::Instance {
    // The layout is read by byte offset in `drawInstances`. With glm's default packing the fields
    // start at bytes 0, 64 and 100, and one copy takes 116 bytes.
    Mat4 world;
    glm::mat3 normalMatrix;
    Vec4 material;
};

struct SceneRenderer::Lighting {
    // These defaults are what a scene without lights is drawn with: full ambient and a black sun
    // leave each surface its own colour.
    Vec3 ambient{1.0f};
    Vec3 sunDirection{0.0f, 1.0f, 0.0f};  // towards the sun
    Vec3 sunColor{0.0f};
    int pointCount = 0;
    // Position in xyz and range in w. The shader squares the fade, so with range 10 a point 5 away
    // gets 0.5 * 0.5 = a quarter of the light.
    Vec4 pointPlace[kMaxPointLights]{};
    Vec3 pointColor[kMaxPointLights]{};
};

// Needs a current GL context. The strings that `meshVertexShader` returns are temporaries that
// live just until each program's constructor is done with their `c_str()`.
SceneRenderer::SceneRenderer()
    : litProgram_("lit mesh", meshVertexShader(kLitVertexHead, kLitVertexBody).c_str(),
                  kColorFragment),
      instancedProgram_("lit mesh copies",
                        meshVertexShader(kInstancedVertexHead, kInstancedVertexBody).c_str(),
                        kColorFragment),
      plainProgram_("plain colour", kPlainVertex, kColorFragment) {
    // Only the name is made here; the instance attributes are pointed at this buffer in
    // `drawInstances`, because they belong to each mesh's own vertex array.
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &streamArray_);
    glBindVertexArray(streamArray_);
    glGenBuffers(1, &streamBuffer_);
    // Must be bound before the attribute pointers are set, as each pointer records the buffer
    // bound at that moment. Later uploads refill the same buffer, so this layout stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(MeshCache::kPosition);
    glVertexAttribPointer(MeshCache::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StreamVertex, position)));
    glEnableVertexAttribArray(MeshCache::kColor);
    glVertexAttribPointer(MeshCache::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StreamVertex, color)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &streamArray_);
}

// Takes the lights in scene order, not by distance: the first directional one becomes the sun, the
// first four others the point lights, and further ones are dropped.
SceneRenderer::Lighting SceneRenderer::gatherLights() const {
    Lighting lighting;
    bool anyLight = false;
    bool haveSun = false;
    for (const Light* light : contents_.lights) {
        anyLight = true;
        const Color c = light->color();
        const Vec3 color = Vec3(c.r, c.g, c.b) * light->intensity();
        if (light->kind() == LightKind::Directional) {
            if (!haveSun) {  // one sun; the first one in scene order
                haveSun = true;
                // Negated because the shader wants the direction towards the sun, while the
                // light's forward points the way its rays travel.
                lighting.sunDirection = -light->object().forward();
                lighting.sunColor = color * kSunStrength;
            }
        } else if (lighting.pointCount < kMaxPointLights) {
            lighting.pointPlace[lighting.pointCount] =
                Vec4(light->object().position(), light->range());
            lighting.pointColor[lighting.pointCount] = color;
            ++lighting.pointCount;
        }
    }
    // A light of either kind, even one dropped above, lowers the ambient from 1 to 0.45.
    if (anyLight) {
        lighting.ambient = Vec3(kAmbientWithLight);
    }
    return lighting;
}

void SceneRenderer::draw(const Scene& scene) {
    stats_ = {};
    // Done before this frame looks up a mesh, so no `Item` holds a pointer into the cache while
    // entries are being freed.
    if (++frames_ % 600 == 0) {
        meshes_.collect();
    }
    const bool batched = drawing_ == MeshDrawing::Batched;
    if (batched) {
        contents_.gather(scene);
    } else {
        contents_.search(scene);
    }
    const Camera* camera = batched ? Camera::main(contents_.cameras) : Camera::main(scene);
    // Without a camera the area is just cleared. `contents_` is already filled by then, so a later
    // `drawThrough` with another camera still has something to show.
    if (camera == nullptr) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepthf(1.0f);
        // A depth clear obeys the depth mask, so writing must be on or the old depth would remain.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    drawThrough(*camera, camera->projectionMatrix() * camera->viewMatrix());
}

// Clears colour and depth inside the scissor, so a view drawn over another is not hidden by that
// one's depth. The viewport, scissor and covered rows must be set before the call.
void SceneRenderer::drawThrough(const Camera& camera, const Mat4& viewProjection) {
    const Color background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Cleared whole (a clear of part of the screen is slower in software), then drawn only in the
    // rows that will show.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const bool batched = drawing_ == MeshDrawing::Batched;
    const int shownHeight = viewport[3] - coveredBottom_ - coveredTop_;
    // Returning here leaves the caller's scissor untouched, since it has not been narrowed yet.
    if (batched && shownHeight <= 0) {
        return;
    }
    Mat4 shown(1.0f);
    if (batched && (coveredBottom_ > 0 || coveredTop_ > 0)) {
        // The viewport less its covered rows, cut with the scissor the caller set, which may
        // already be smaller than the viewport.
        const int bottom = std::max(scissor[1], viewport[1] + coveredBottom_);
        const int top = std::min(scissor[1] + scissor[3], viewport[1] + viewport[3] - coveredTop_);
        // A negative height is an error in GL and would leave the old scissor in force, hence the
        // floor of 0.
        glScissor(scissor[0], bottom, scissor[2], std::max(0, top - bottom));
        // Clip space squeezed so that the shown rows fill it, for leaving out what is not in them.
        const float low =
            -1.0f + 2.0f * static_cast<float>(coveredBottom_) / static_cast<float>(viewport[3]);
        const float high =
            1.0f - 2.0f * static_cast<float>(coveredTop_) / static_cast<float>(viewport[3]);
        // Maps low..high onto -1..1. With 1000 rows, 200 covered below and 100 above, low is -0.6
        // and high 0.8, so y is scaled by 2 / 1.4 = 1.429 and moved by -0.2 / 1.4 = -0.143: -0.6
        // goes to -1 and 0.8 to 1. Only culling uses this matrix; the drawing itself keeps the
        // unsqueezed view.
        shown[1][1] = 2.0f / (high - low);
        shown[3][1] = -(high + low) / (high - low);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our view is left-handed: front faces turn clockwise on screen

    // Pixels that one world unit covers at depth 1 in the middle of the view: 1000 rows and a 90
    // degree field of view give 500. It takes the full height, as the projection still spans the
    // covered rows.
    const float focalPixels = static_cast<float>(viewport[3]) * 0.5f /
                              std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    drawMeshes(camera, viewProjection, shown * viewProjection, focalPixels, gatherLights());

    // Lines and particles are thin or flat: seen from either side, blended, never hiding what is
    // behind them in the depth buffer.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended with factor ONE so that the picture stays opaque: over the cleared alpha of
    // 1, a source of 0.5 gives 0.5 + 0.5 = 1, where SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    stream_.clear();
    // The stream is not sorted by depth: it is drawn in the order it is filled, so particles blend
    // over lines, and world images over both.
    addLines(camera.object().position());
    addParticles(camera);
    addWorldImages(camera);
    flushStream(viewProjection);
    // Put back for the next view, whose depth clear and opaque meshes need depth writing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
}

// Filters and sorts the meshes for one view, then draws them in the chosen way. `cullingView`
// decides only what is left out; `viewProjection` places what is drawn.
void SceneRenderer::drawMeshes(const Camera& camera, const Mat4& viewProjection,
                               const Mat4& cullingView, float focalPixels,
                               const Lighting& lighting) {
    std::vector<Item> opaque;
    std::vector<Item> seeThrough;
    const bool batched = drawing_ == MeshDrawing::Batched;
    const Frustum frustum(cullingView);
    const Vec3 eye = camera.object().position();
    const Vec3 forward = camera.object().forward();
    for (MeshRenderer* renderer : contents_.meshes) {
        if (!renderer->enabled() || !renderer->mesh()) {
            continue;
        }
        const MeshCache::GpuMesh* gpu = meshes_.get(renderer->mesh());
        // A null entry means broken geometry; either way there is nothing to draw.
        if (gpu == nullptr || gpu->indexCount == 0) {
            continue;
        }
        const Color color =
            renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : Color::white();
        if (color.a <= 0.0f) {
            continue;
        }
        const Mat4 world = renderer->object().worldMatrix();
        float reach = 0.0f;
        if (batched) {
            // The lengths of the first three columns are the object's scale along its axes. The
            // largest is used so that the sphere still holds the mesh when stretched: scales of 1,
            // 3 and 2 give 3.
            const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                                          glm::length(Vec3(world[2]))});
            reach = gpu->radius * scale;
            const Vec3 centre = Vec3(world * Vec4(gpu->centre, 1.0f));
            if (frustum.outside(centre, reach)) {
                ++stats_.culled;
                continue;
            }
            // Far away or small, a simpler version shows the same outline to within half a pixel.
            // Off the middle of the view a shape shows stretched by up to distance over depth.
            const float ahead = glm::dot(centre - eye, forward);
            // Being farther ahead than its own reach means the whole sphere is in front of the
            // eye, which also keeps the division by `ahead` squared away from zero.
            if (!renderer->mesh()->simpler().empty() && ahead > reach) {
                // `focalPixels * scale / ahead` is the size of one mesh unit in mid-view, and
                // distance over `ahead` the stretch off the middle. With 500 focal pixels, scale
                // 2, 10 ahead and 12.5 away it is 1000 * 12.5 / 100 = 125, against 100 in the
                // middle.
                const float pixelsPerUnit =
                    focalPixels * scale * glm::length(centre - eye) / (ahead * ahead);
                if (const auto* simpler = renderer->mesh()->simplestFor(pixelsPerUnit)) {
                    // When the simpler mesh has no usable GPU copy, the full one stays chosen.
                    if (const MeshCache::GpuMesh* simplerGpu = meshes_.get(*simpler)) {
                        gpu = simplerGpu;
                        ++stats_.simplified;
                    }
                }
            }
        }
        const float depth = glm::dot(Vec3(world[3]) - eye, forward);
        (color.a < 1.0f ? seeThrough : opaque).push_back({gpu, world, color, depth, reach});
    }
    // Farthest first, because blending depends on order and these meshes write no depth. The
    // stable sort keeps scene order between equal depths, so they do not swap from frame to frame.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    stats_.meshes = static_cast<int>(opaque.size() + seeThrough.size());

    if (batched) {
        drawBatches(opaque, viewProjection, lighting);
        drawSeeThroughBatches(seeThrough, viewProjection, lighting);
        return;
    }
    if (opaque.empty() && seeThrough.empty()) {
        return;
    }
    litProgram_.use();
    const GLuint program = litProgram_.id();
    const Uniforms u{glGetUniformLocation(program, "uViewProjection"),
                     glGetUniformLocation(program, "uWorld"),
                     glGetUniformLocation(program, "uNormalMatrix"),
                     glGetUniformLocation(program, "uMaterial"),
                     glGetUniformLocation(program, "uAmbient"),
                     glGetUniformLocation(program, "uSunDirection"),
                     glGetUniformLocation(program, "uSunColor"),
                     glGetUniformLocation(program, "uPointCount"),
                     glGetUniformLocation(program, "uPointPlace"),
                     glGetUniformLocation(program, "uPointColor")};
    setLighting(litProgram_, viewProjection, lighting.ambient, lighting.sunDirection,
                lighting.sunColor, lighting.pointCount, lighting.pointPlace, lighting.pointColor);

    auto drawItem = [this, &u](const Item& item) {
        // The inverse transpose keeps normals square to their faces under uneven scaling, where
        // the world matrix itself would tilt them.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
        glUniformMatrix4fv(u.world, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(u.material, item.color.r, item.color.g, item.color.b, item.color.a);
        glBindVertexArray(item.gpu->vertexArray);
        // The null pointer is offset 0 into the index buffer, which the bound vertex array
        // remembers.
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.meshDraws;
        stats_.triangles += item.gpu->indexCount / 3;
    };
    for (const Item& item : opaque) {
        drawItem(item);
    }
    // After the opaque meshes, so their depth already hides what lies behind them; depth writing
    // is off so that one see-through mesh does not cut out another.
    if (!seeThrough.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item& item : seeThrough) {
            drawItem(item);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

// Groups the opaque meshes so that each distinct GPU mesh costs one draw call. Sorts `opaque` in
// place.
void SceneRenderer::drawBatches(std::vector<Item>& opaque, const Mat4& viewProjection,
                                const Lighting& lighting) {
    if (opaque.empty()) {
        return;
    }
    // Copies of a mesh side by side, nearest first; the meshes in the order of their nearest copy.
    // By their far side: a ground that stretches under everything goes after what stands on it.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        // A crate at depth 5 with reach 1 gets 6, a ground at depth 5 with reach 50 gets 55 and
        // goes last, where the depth test can skip the pixels already covered.
        return a.depth + a.reach < b.depth + b.reach;
    });
    std::vector<const MeshCache::GpuMesh*> order;
    // Holds pointers into `opaque`, which must not be sorted or resized from here on. The map has
    // no useful order of its own, so `order` records the first meeting of each mesh.
    std::unordered_map<const MeshCache::GpuMesh*, std::vector<const Item*>> copies;
    for (const Item& item : opaque) {
        auto& list = copies[item.gpu];
        if (list.empty()) {
            order.push_back(item.gpu);
        }
        list.push_back(&item);
    }
    instances_.clear();
    instances_.reserve(opaque.size());
    std::vector<Run> runs;
    for (const MeshCache::GpuMesh* gpu : order) {
        // `first` is read before the copies are appended: three copies of one mesh and two of
        // another give runs starting at 0 and 3.
        runs.push_back({gpu, instances_.size(), copies[gpu].size()});
        for (const Item* item : copies[gpu]) {
            instances_.push_back({item->world, glm::inverseTranspose(glm::mat3(item->world)),
                                  Vec4(item->color.r, item->color.g, item->color.b, 1.0f)});
        }
    }
    drawInstances(runs, viewProjection, lighting);
}

void SceneRenderer::drawSeeThroughBatches(const std::vector<Item>& seeThrough,
                                          const Mat4& viewProjection, const Lighting& lighting) {
    if (seeThrough.empty()) {
        return;
    }
    // Farthest first as they are sorted; copies of a mesh that follow one another in that order
    // go in one call, whose copies are drawn in turn.
    instances_.clear();
    std::vector<Run> runs;
    for (const Item& item : seeThrough) {
        // Only neighbours are joined, since merging across others would break the back-to-front
        // order: meshes sorted as A, A, B, A make three runs.
        if (runs.empty() || runs.back().gpu != item.gpu) {
            runs.push_back({item.gpu, instances_.size(), 0});
        }
        ++runs.back().count;
        instances_.push_back({item.world, glm::inverseTranspose(glm::mat3(item.world)),
                              Vec4(item.color.r, item.color.g, item.color.b, item.color.a)});
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawInstances(runs, viewProjection, lighting);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Uploads `instances_` once and draws each run from its own slice. The caller must have filled
// `instances_` to match `runs`, and sets blending and depth writing itself.
void SceneRenderer::drawInstances(const std::vector<Run>& runs, const Mat4& viewProjection,
                                  const Lighting& lighting) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    instancedProgram_.use();
    setLighting(instancedProgram_, viewProjection, lighting.ambient, lighting.sunDirection,
                lighting.sunColor, lighting.pointCount, lighting.pointPlace, lighting.pointColor);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (const Run& run : runs) {
        const MeshCache::GpuMesh* gpu = run.gpu;
        glBindVertexArray(gpu->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // OpenGL ES 3.0 has no base instance for a draw call, so each run moves the attribute
        // pointers to its first copy instead.
        const size_t base = run.first * sizeof(Instance);
        // A matrix attribute takes one location per column, so the world matrix fills 3 to 6 and
        // the normal matrix 7 to 9.
        for (GLuint column = 0; column < 4; ++column) {
            const GLuint at = MeshCache::kInstanceWorld + column;
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Instance, world) +
                                                                column * sizeof(Vec4)));
            // A divisor of 1 moves the attribute on once per copy instead of once per vertex.
            glVertexAttribDivisor(at, 1);
        }
        for (GLuint column = 0; column < 3; ++column) {
            const GLuint at = MeshCache::kInstanceNormal + column;
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(
                at, 3, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(base + offsetof(Instance, normalMatrix) +
                                              column * sizeof(Vec3)));
            glVertexAttribDivisor(at, 1);
        }
        glEnableVertexAttribArray(MeshCache::kInstanceMaterial);
        glVertexAttribPointer(MeshCache::kInstanceMaterial, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, material)));
        glVertexAttribDivisor(MeshCache::kInstanceMaterial, 1);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        // The mesh's own arrays stay as the one-by-one drawing expects them.
        for (GLuint at = MeshCache::kInstanceWorld; at <= MeshCache::kInstanceMaterial; ++at) {
            glDisableVertexAttribArray(at);
        }
        ++stats_.meshDraws;
        stats_.triangles += gpu->indexCount / 3 * static_cast<int>(run.count);
    }
    glBindVertexArray(0);
}

// Turns each line into a flat strip turned towards `eye`, in world space. Lines with fewer than
// two points or no width add nothing.
void SceneRenderer::addLines(Vec3 eye) {
    for (const LineRenderer* line : contents_.lines) {
        const std::vector<Vec3>& points = line->points();
        if (!line->enabled() || points.size() < 2 || line->width() <= 0.0f) {
            continue;
        }
        const Color c = line->color();
        const Vec4 color(c.r, c.g, c.b, c.a);
        const float half = line->width() * 0.5f;
        // Each point gets a sideways offset across the strip, square to the line and the view.
        std::vector<Vec3> sides(points.size(), Vec3(0.0f));
        for (size_t i = 0; i < points.size(); ++i) {
            // An inner point takes the direction from its previous to its next neighbour, so the
            // two segments meeting there share one edge and join without a gap. An end point
            // stands in for its missing neighbour.
            const Vec3 before = points[i > 0 ? i - 1 : i];
            const Vec3 after = points[i + 1 < points.size() ? i + 1 : i];
            const Vec3 across = glm::cross(after - before, points[i] - eye);
            const float length = glm::length(across);
            // The cross product vanishes when the neighbours coincide or the eye looks straight
            // along the line. The strip then narrows to nothing at that point instead of dividing
            // by zero.
            sides[i] = length > 1e-6f ? across * (half / length) : Vec3(0.0f);
        }
        // Two triangles per segment, so four points give 18 vertices. Their winding does not
        // matter, as face culling is off for the stream.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a0 = points[i] - sides[i];
            const Vec3 a1 = points[i] + sides[i];
            const Vec3 b0 = points[i + 1] - sides[i + 1];
            const Vec3 b1 = points[i + 1] + sides[i + 1];
            stream_.insert(
                stream_.end(),
                {{a0, color}, {a1, color}, {b1, color}, {a0, color}, {b1, color}, {b0, color}});
        }
        ++stats_.lines;
    }
}

// `right` and `up` are expected at length 1, so `half` is half the side in world units.
void SceneRenderer::addSquare(Vec3 centre, Vec3 right, Vec3 up, float half, Vec4 color) {
    addRect(centre, right * half, up * half, color);
}

// A soft round dot facing the camera: full at its centre, thinning out to nothing at its rim.
// Six sides: it reads as round at a particle's size and costs three times a flat square.
void SceneRenderer::addSoftDot(Vec3 centre, Vec3 right, Vec3 up, float radius, Vec4 color) {
    constexpr int kSides = 6;
    // Worked out once, at the first call, and shared by all dots afterwards.
    static const std::array<Vec2, kSides> rim = [] {
        std::array<Vec2, kSides> points{};
        for (int i = 0; i < kSides; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kSides;
            points[static_cast<size_t>(i)] = Vec2(std::cos(angle), std::sin(angle));
        }
        return points;
    }();
    // The rim keeps the colour and loses only its alpha; a black rim would darken the dot as the
    // colour is interpolated outwards.
    const Vec4 clear(color.r, color.g, color.b, 0.0f);
    for (int i = 0; i < kSides; ++i) {
        const Vec2 a = rim[static_cast<size_t>(i)];
        // The remainder closes the ring: the last side runs from point 5 back to point 0.
        const Vec2 b = rim[static_cast<size_t>((i + 1) % kSides)];
        stream_.insert(stream_.end(), {{centre, color},
                                       {centre + (right * a.x + up * a.y) * radius, clear},
                                       {centre + (right * b.x + up * b.y) * radius, clear}});
    }
}

void SceneRenderer::addRect(Vec3 centre, Vec3 halfRight, Vec3 halfUp, Vec4 color) {
    stream_.insert(stream_.end(), {{centre - halfRight - halfUp, color},
                                   {centre + halfRight - halfUp, color},
                                   {centre + halfRight + halfUp, color},
                                   {centre - halfRight - halfUp, color},
                                   {centre + halfRight + halfUp, color},
                                   {centre - halfRight + halfUp, color}});
}

// An image that belongs to no canvas lives in the world (an enemy's health bar): it faces the
// camera at its object's position, its size in world units, filled from the left on a dark back.
void SceneRenderer::addWorldImages(const Camera& camera) {
    const Vec3 right = camera.object().right();
    const Vec3 up = camera.object().up();
    const Vec3 towardsCamera = -camera.object().forward() * 0.01f;
    for (const Image* image : contents_.images) {
        // Images on a canvas are left out here, as they do not live in the world.
        if (image->canvas() != nullptr) {
            continue;
        }
        const Object& object = image->object();
        const float scale = object.worldScaleMax();
        const Vec2 half = image->size() * (0.5f * scale);
        const Vec3 centre = object.position();
        const Vec4 color = image->color();
        // The back goes in before the fill, so within the single draw call the fill blends over
        // it.
        addRect(centre, right * half.x, up * half.y, Vec4(0.05f, 0.05f, 0.05f, 0.75f * color.a));
        const float fill = image->fillAmount();
        if (fill > 0.0f) {
            // Moves the centre left by the missing part so that the left edge stays put: with a
            // half width of 2 and a fill of 0.25 the centre shifts by 1.5 and the half width is
            // 0.5, covering -2 to -1.
            const Vec3 fillCentre = centre - right * (half.x * (1.0f - fill)) + towardsCamera;
            addRect(fillCentre, right * (half.x * fill), up * half.y, color);
        }
    }
}

// Keeps no state per particle: each one's place, size and colour follow from the effect's elapsed
// time and a hash of its handle index, so several views in one frame show the same particles.
void SceneRenderer::addParticles(const Camera& camera) {
    constexpr int kParticles = 18;
    constexpr float kLife = 0.9f;  // seconds a particle of a looping effect lives
    const Vec3 right = camera.object().right();
    const Vec3 up = camera.object().up();
    for (const ParticleEffect* effect : contents_.particles) {
        if (!effect->isPlaying()) {
            continue;
        }
        const Object& object = effect->object();
        const Vec3 origin = object.position();
        const float scale = object.worldScaleMax();
        const Color c = effect->color();
        const uint32_t seed = effect->handleId().index;
        const float elapsed = effect->elapsed();
        // A loop streams particles born one after the other; a single run bursts them all at once
        // and lets them fade over its duration.
        const float life = effect->loop() ? kLife : std::max(effect->duration(), 0.1f);
        for (int i = 0; i < kParticles; ++i) {
            const auto index = static_cast<uint32_t>(i);
            // In a loop the 18 particles are 0.9 / 18 = 0.05 seconds apart in age: at 0.1 seconds,
            // particle 17 is at 0.95, which wraps to 0.05. In a single run all share one age.
            const float age =
                effect->loop()
                    ? std::fmod(elapsed + life * static_cast<float>(i) / kParticles, life)
                    : elapsed;
            const float t = age / life;
            // Reached only by a single run that has lived out its life; the wrapped age of a loop
            // stays below `life`.
            if (t >= 1.0f) {
                continue;
            }
            const float angle = hashUnit(seed, index, 1) * 6.2831853f;
            // At least 0.3, so each particle flies somewhat upwards, whatever its angle.
            const float rise = 0.3f + 0.7f * hashUnit(seed, index, 2);
            const float speed = (1.2f + 1.8f * hashUnit(seed, index, 3)) * scale;
            const Vec3 direction = glm::normalize(Vec3(std::cos(angle), rise, std::sin(angle)));
            // The speed falls to 1 - 0.7 * t of its start, so it stays above zero and a particle
            // never turns back; at the end it has gone 65% of the unslowed way.
            const float travel = speed * age * (1.0f - 0.35f * t);  // slowing down as it goes
            const Vec3 at = origin + direction * travel;
            const float half = 0.14f * scale * (1.0f - 0.5f * t);
            const Vec4 shade(c.r, c.g, c.b, c.a * (1.0f - t));
            if (softParticles_) {
                // The wider radius makes up for the dot fading to nothing at its rim, while a
                // square is full to its edges.
                addSoftDot(at, right, up, half * 1.35f, shade);
            } else {
                addSquare(at, right, up, half, shade);
            }
            ++stats_.particles;
        }
    }
}

// Draws all that the add methods have collected in one call. It does not empty `stream_`;
// `drawThrough` does so before filling it again. Blending, depth state and scissor are the
// caller's.
void SceneRenderer::flushStream(const Mat4& viewProjection) {
    if (stream_.empty()) {
        return;
    }
    plainProgram_.use();
    glUniformMatrix4fv(plainProgram_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(StreamVertex)),
                 stream_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream_.size()));
    glBindVertexArray(0);
}

}  // namespace engine::gl
