#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Write access to one value of a JSON document being built, without exposing the JSON library.
class ValueWriter {
 public:
  // `json` is a nlohmann::ordered_json.
  explicit ValueWriter(void* json) : json_(json) {}

  void Null();
  void Bool(bool value);
  void Integer(int64_t value);
  // NaN and infinities have no JSON form and are written as null.
  void Number(double value);
  void String(const std::string& value);
  // Makes the value an empty array (or object); Append and Member then add to it.
  void BeginArray();
  ValueWriter Append();
  void BeginObject();
  ValueWriter Member(const std::string& key);

 private:
  void* json_;
};

}  // namespace engine
