#include "engine/content/ValueReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
const Json* J(const void* p) {
  return static_cast<const Json*>(p);
}
}  // namespace

ValueType ValueReader::type() const {
  const Json* j = J(json_);
  if (j == nullptr) return ValueType::Null;
  switch (j->type()) {
    case Json::value_t::boolean:
      return ValueType::Bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return ValueType::Integer;
    case Json::value_t::number_float:
      return ValueType::Number;
    case Json::value_t::string:
      return ValueType::String;
    case Json::value_t::array:
      return ValueType::Array;
    case Json::value_t::object:
      return ValueType::Object;
    default:
      return ValueType::Null;
  }
}

const char* ValueReader::Describe() const {
  switch (type()) {
    case ValueType::Null:
      return "null";
    case ValueType::Bool:
      return "a bool";
    case ValueType::Integer:
      return "an integer";
    case ValueType::Number:
      return "a number";
    case ValueType::String:
      return "a string";
    case ValueType::Array:
      return "an array";
    case ValueType::Object:
      return "an object";
  }
  return "a value";
}

bool ValueReader::GetBool(bool& out) const {
  if (type() != ValueType::Bool) return false;
  out = J(json_)->get<bool>();
  return true;
}

bool ValueReader::GetInteger(int64_t& out) const {
  const Json* j = J(json_);
  if (j == nullptr) return false;
  if (j->is_number_unsigned()) {
    uint64_t u = j->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (j->is_number_integer()) {
    out = j->get<int64_t>();
    return true;
  }
  if (j->is_number_float()) {
    double d = j->get<double>();
    // 2^63 is the first double that no longer fits.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9.2233720368547758e18 ||
        d >= 9.2233720368547758e18)
      return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

bool ValueReader::GetNumber(double& out) const {
  const Json* j = J(json_);
  if (j == nullptr || !j->is_number()) return false;
  out = j->get<double>();
  return true;
}

bool ValueReader::GetString(std::string& out) const {
  if (type() != ValueType::String) return false;
  out = J(json_)->get<std::string>();
  return true;
}

size_t ValueReader::size() const {
  const Json* j = J(json_);
  return j && (j->is_array() || j->is_object()) ? j->size() : 0;
}

ValueReader ValueReader::operator[](size_t index) const {
  const Json* j = J(json_);
  if (j == nullptr || !j->is_array() || index >= j->size()) return ValueReader(nullptr);
  return ValueReader(&(*j)[index]);
}

bool ValueReader::Has(const std::string& key) const {
  const Json* j = J(json_);
  return j && j->is_object() && j->contains(key);
}

ValueReader ValueReader::Member(const std::string& key) const {
  const Json* j = J(json_);
  if (j == nullptr || !j->is_object()) return ValueReader(nullptr);
  auto it = j->find(key);
  return ValueReader(it == j->end() ? nullptr : &*it);
}

std::vector<std::string> ValueReader::Keys() const {
  std::vector<std::string> keys;
  const Json* j = J(json_);
  if (j == nullptr || !j->is_object()) return keys;
  for (auto it = j->begin(); it != j->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string ValueReader::Dump() const {
  const Json* j = J(json_);
  return j ? ContentError::Excerpt(j->dump()) : "null";
}

}  // namespace engine
