#pragma once

#include <string>
#include <typeindex>

namespace engine {

// Plain records described with TypeBuilder to and from compact JSON text ({"array":[4,0,7]}),
// for data stored outside content. Reading skips members the record does not have and keeps
// the current value of fields the text leaves out.
class JsonSerializer {
 public:
  template <class T>
  static std::string ToJson(const T& record) {
    return ToJson(typeid(T), &record);
  }
  // False, with the reason, when the text is not JSON or a member has the wrong form; the
  // record may then be partly read.
  template <class T>
  static bool FromJson(const std::string& text, T& record, std::string& error) {
    return FromJson(text, typeid(T), &record, error);
  }

  static std::string ToJson(std::type_index type, const void* record);
  static bool FromJson(const std::string& text, std::type_index type, void* record,
                       std::string& error);
};

}  // namespace engine
