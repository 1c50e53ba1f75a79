/*
 * Both directions hand the record to RecordCodec: writing fills a JSON tree and dumps it as text,
 * reading parses the text and touches the record only if that worked. The first collected error
 * becomes the caller's reason.
 */
#include "engine/content/JsonSerializer.h"

#include "engine/content/JsonDocument.h"
#include "engine/content/LoadContext.h"
#include "engine/content/RecordCodec.h"
#include "engine/content/ValueWriter.h"

namespace engine {

std::string JsonSerializer::ToJson(std::type_index type, const void* record) {
  JsonDocument::Json json;
  ValueWriter writer(&json);
  RecordCodec::Write(type, record, writer);
  return json.dump();
}

bool JsonSerializer::FromJson(const std::string& text, std::type_index type, void* record,
                              std::string& error) {
  ContentErrors errors, problems;
  auto doc = JsonDocument::Parse(text, "", errors);
  if (doc) {
    // Findings of content checks go to `problems` and do not affect the result.
    LoadContext ctx(errors, problems, "");
    ctx.ignoreUnknownFields = true;
    RecordCodec::Read(type, record, doc->reader(), ctx);
  }
  if (errors.empty()) return true;
  error = errors.items().front().ToString();
  return false;
}

}  // namespace engine
