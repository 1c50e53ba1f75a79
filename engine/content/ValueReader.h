#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ValueType { Null, Bool, Integer, Number, String, Array, Object };

// Read access to one value of a content file, without exposing the JSON library: field codecs
// and the game's own types see only this.
class ValueReader {
 public:
  // `json` is a nlohmann::ordered_json, or null for a member that is absent.
  explicit ValueReader(const void* json) : json_(json) {}

  ValueType type() const;
  bool isNull() const { return type() == ValueType::Null; }
  bool isObject() const { return type() == ValueType::Object; }
  bool isArray() const { return type() == ValueType::Array; }
  bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Number; }
  // "a string", "an array", ... for messages.
  const char* Describe() const;

  bool GetBool(bool& out) const;
  // An integer, or a number with no fractional part that fits.
  bool GetInteger(int64_t& out) const;
  bool GetNumber(double& out) const;
  bool GetString(std::string& out) const;

  // Elements of an array.
  size_t size() const;
  ValueReader operator[](size_t index) const;
  // Members of an object, in file order.
  bool Has(const std::string& key) const;
  ValueReader Member(const std::string& key) const;
  std::vector<std::string> Keys() const;

  // The value as JSON text for a message: a bounded excerpt, not all of a large value.
  std::string Dump() const;

 private:
  const void* json_;
};

}  // namespace engine
