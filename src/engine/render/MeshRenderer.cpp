/*
 * Handles which material a renderer draws with: one shared with others, or its own copy made on
 * demand. ownsMaterial_ tells the two apart and must change together with material_.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other),
      mesh_(other.mesh_),
      material_(other.material_),
      ownsMaterial_(false) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    // Cloning only once keeps earlier changes and lets later calls return the same material.
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_)
                              : std::make_shared<Material>("Default");
        // Cloning a material that is already an instance adds the suffix again.
        material_->setName(material_->name() + " (Instance)");
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::describe(FieldVisitor& visitor) {
    // Mesh and material are shown by name only.
    std::string meshName = mesh_ ? mesh_->name() : "";
    std::string materialName = material_ ? material_->name() : "";
    visitor.value("mesh", meshName);
    visitor.value("material", materialName);
    // Written back below, unlike the two names.
    bool on = enabled();
    visitor.value("enabled", on);
    setEnabled(on);
}

}  // namespace engine
