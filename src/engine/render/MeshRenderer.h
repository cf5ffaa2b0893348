#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws a mesh at its object's transform with a material.
///
/// The material may be shared with other renderers (a template and its copies). `material()`
/// gives this renderer a copy of its own the first time it is called, so a colour change made
/// through it stays on this object; from then on `sharedMaterial()` returns that copy too, until
/// a new shared material is set. A copy of the renderer (from a template) does not take over the
/// original's own copy: it shares it until its own `material()` call.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    static constexpr const char* kClassName = "MeshRenderer";

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    /// The material drawn with; may be none (the front end then draws plain white).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Replaces the material, dropping this renderer's own copy if it had one.
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material, copied from the shared one (or a white "Default") on first
    /// use.
    const std::shared_ptr<Material>& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    void describe(FieldVisitor& visitor) override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
