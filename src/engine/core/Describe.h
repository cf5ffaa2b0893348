#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

/// Visits what a component is made of: its fields and its button-bound operations. Each component
/// describes itself once, and that one description feeds the headless dump, the driver's `call`,
/// and the remapping of references when a template is copied.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void value(const char* /*name*/, int& /*v*/) {}
    virtual void value(const char* /*name*/, float& /*v*/) {}
    virtual void value(const char* /*name*/, bool& /*v*/) {}
    virtual void value(const char* /*name*/, std::string& /*v*/) {}
    /// A reference field; `index` is the position in a list field, or -1 for a single reference.
    virtual void reference(const char* /*name*/, int /*index*/, HandleId& /*id*/) {}
    /// An operation a button can call; `op` receives the button's argument ("" if none).
    virtual void operation(const char* /*name*/,
                           const std::function<void(const std::string&)>& /*op*/) {}

    template <class T>
    void value(const char* name, Ref<T>& ref) {
        reference(name, -1, ref.idRef());
    }
    template <class T>
    void value(const char* name, std::vector<Ref<T>>& refs) {
        for (size_t i = 0; i < refs.size(); ++i) {
            reference(name, static_cast<int>(i), refs[i].idRef());
        }
    }
    /// An operation without an argument.
    void action(const char* name, const std::function<void()>& op) {
        operation(name, [op](const std::string&) { op(); });
    }
};

}  // namespace engine
