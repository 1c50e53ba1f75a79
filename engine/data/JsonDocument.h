#pragma once

// Engine-internal: the one header of engine/data that includes the JSON library. The game and
// the public headers use ValueReader instead.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/ContentErrors.h"
#include "engine/data/ValueReader.h"

namespace engine {

// One parsed content file, member order kept.
class JsonDocument {
 public:
  using Json = nlohmann::ordered_json;
  // Deeper nesting is refused: everything that walks a document recurses.
  static constexpr size_t kMaxDepth = 128;

  // Null after adding the reason to `errors`: a missing file, malformed JSON (with line and
  // column; a number out of range is one), a key given twice in one object (the second would
  // silently win), or nesting deeper than kMaxDepth.
  static std::shared_ptr<const JsonDocument> Load(const std::string& fsPath,
                                                  const std::string& file, ContentErrors& errors);
  static std::shared_ptr<const JsonDocument> Parse(const std::string& text, const std::string& file,
                                                   ContentErrors& errors);

  const Json& root() const { return root_; }
  const std::string& file() const { return file_; }
  ValueReader reader() const { return ValueReader(&root_); }

 private:
  Json root_;
  std::string file_;
};

}  // namespace engine
