#include "engine/content/ValueWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
Json& J(void* p) {
  return *static_cast<Json*>(p);
}
}  // namespace

void ValueWriter::Null() {
  J(json_) = nullptr;
}
void ValueWriter::Bool(bool value) {
  J(json_) = value;
}
void ValueWriter::Integer(int64_t value) {
  J(json_) = value;
}
void ValueWriter::Number(double value) {
  if (std::isfinite(value)) {
    J(json_) = value;
  } else {
    J(json_) = nullptr;
  }
}
void ValueWriter::String(const std::string& value) {
  J(json_) = value;
}
void ValueWriter::BeginArray() {
  J(json_) = Json::array();
}
ValueWriter ValueWriter::Append() {
  Json& j = J(json_);
  if (!j.is_array()) j = Json::array();
  j.push_back(nullptr);
  return ValueWriter(&j.back());
}
void ValueWriter::BeginObject() {
  J(json_) = Json::object();
}
ValueWriter ValueWriter::Member(const std::string& key) {
  Json& j = J(json_);
  if (!j.is_object()) j = Json::object();
  return ValueWriter(&j[key]);
}

}  // namespace engine
