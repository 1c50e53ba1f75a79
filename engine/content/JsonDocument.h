#pragma once

// Engine-internal: the one header of engine/content that includes the JSON library. The game and
// the public headers use ValueReader instead.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentErrors.h"
#include "engine/content/ValueReader.h"

namespace engine {

// One parsed content file, member order kept.
class JsonDocument {
 public:
  using Json = nlohmann::ordered_json;
  // Deeper nesting is refused: everything that walks a document recurses.
  static constexpr size_t kMaxDepth = 128;
  // Larger files are refused unread; the shipped ones are a few hundred KB at most.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // Null after adding the reason to `errors`: a missing file, one that is no regular file or is
  // larger than kMaxFileBytes, malformed JSON (with line and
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
