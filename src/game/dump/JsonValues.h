#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Describe.h"

namespace game {

/// A 32-bit float as a JSON number that reads back as the same float: the shortest decimal text
/// of the float, read as a double. Null when the float is not finite.
nlohmann::ordered_json jsonFloat(float value);

/// Writes the plain value fields of a description (whole numbers, floats, flags, texts) into a
/// JSON object, in the order they are described; references and operations are left out.
class JsonValueWriter final : public engine::FieldVisitor {
public:
    explicit JsonValueWriter(nlohmann::ordered_json& out) : out_(out) {}
    void value(const char* name, int& v) override { out_[name] = v; }
    void value(const char* name, float& v) override { out_[name] = jsonFloat(v); }
    void value(const char* name, bool& v) override { out_[name] = v; }
    void value(const char* name, std::string& v) override { out_[name] = v; }
    using FieldVisitor::value;

private:
    nlohmann::ordered_json& out_;
};

}  // namespace game
