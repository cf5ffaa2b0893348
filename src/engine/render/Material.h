#pragma once

#include <string>
#include <utility>

#include "engine/render/Color.h"

namespace engine {

/// How a surface looks. Renderers hold materials through std::shared_ptr, so one material can
/// dress many objects (a template and all its copies); changing it changes all of them. For a
/// change that touches one object only, use MeshRenderer::material().
class Material {
public:
    explicit Material(std::string name, Color color = Color::white())
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// Multiplies the mesh's vertex colours.
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

private:
    std::string name_;
    Color color_;
};

}  // namespace engine
