#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks a widget runs when something happens to it (a button press, the end of an
/// edit). Each callback is bound together with the name of the operation it performs, for example
/// "GameManager.Pause", so that a debugging view can show what a button does.
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    struct Binding {
        std::string operation;
        Callback callback;
    };

    void add(std::string operation, Callback callback) {
        bindings_.push_back({std::move(operation), std::move(callback)});
    }
    void clear() { bindings_.clear(); }
    bool empty() const { return bindings_.empty(); }
    size_t size() const { return bindings_.size(); }
    const std::vector<Binding>& bindings() const { return bindings_; }

    /// The operation names in binding order, joined with ", ".
    std::string operationNames() const {
        std::string joined;
        for (const Binding& binding : bindings_) {
            if (!joined.empty()) {
                joined += ", ";
            }
            joined += binding.operation;
        }
        return joined;
    }

    /// Runs every callback in binding order. Callbacks bound or cleared while it runs take effect
    /// from the next call.
    void invoke(Args... args) const {
        const std::vector<Binding> snapshot = bindings_;
        for (const Binding& binding : snapshot) {
            if (binding.callback) {
                binding.callback(args...);
            }
        }
    }

private:
    std::vector<Binding> bindings_;
};

}  // namespace engine
