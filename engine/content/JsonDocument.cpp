#include "engine/content/JsonDocument.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/FileReader.h"

namespace engine {

namespace {

using Json = JsonDocument::Json;

void LineAndColumn(const std::string& text, size_t byte, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  size_t end = byte > 0 ? std::min(byte - 1, text.size()) : 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// Builds the document from the parser's events. The library's own builder with a callback
// rescans the parent at every closing brace, which makes a long list of objects quadratic; this
// one appends, and it also stops at the first key given twice and at a nesting too deep to
// walk safely.
class DomBuilder {
 public:
  explicit DomBuilder(Json& root) : root_(root) {}

  bool null() { return Put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(Json(v)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t& /*text*/) {
    return Put(Json(v)) != nullptr;
  }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))) != nullptr; }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t /*elements*/) { return Open(Json::value_t::object); }
  bool start_array(std::size_t /*elements*/) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& k) {
    Frame& f = open_.back();
    Json::object_t& obj = f.value->get_ref<Json::object_t&>();
    // Small objects are scanned; a set takes over once an object grows.
    bool seen = false;
    if (f.keys) {
      seen = !f.keys->insert(k).second;
    } else {
      for (const auto& member : obj) seen = seen || member.first == k;
      if (!seen && obj.size() >= kScanLimit) {
        f.keys = std::make_unique<std::unordered_set<std::string>>();
        for (const auto& member : obj) f.keys->insert(member.first);
        f.keys->insert(k);
      }
    }
    if (seen) {
      duplicate = k;
      return false;
    }
    key_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t position, const std::string& /*token*/,
                   const nlohmann::detail::exception& ex) {
    errorByte = position;
    error = ex.what();
    return false;
  }

  bool tooDeep = false;
  std::string duplicate;
  std::string error;
  size_t errorByte = 0;

 private:
  static constexpr size_t kScanLimit = 16;
  struct Frame {
    Json* value;
    std::unique_ptr<std::unordered_set<std::string>> keys;
  };

  Json* Put(Json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json* parent = open_.back().value;
    if (parent->is_array()) {
      auto& arr = parent->get_ref<Json::array_t&>();
      arr.push_back(std::move(v));
      return &arr.back();
    }
    // Keys are already known to be new, so append instead of the map's own search.
    auto& members = static_cast<Json::object_t::Container&>(parent->get_ref<Json::object_t&>());
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }

  bool Open(Json::value_t type) {
    if (open_.size() >= JsonDocument::kMaxDepth) {
      tooDeep = true;
      return false;
    }
    Json* v = Put(Json(type));
    open_.push_back({v, nullptr});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Frame> open_;
  Json::string_t key_;
};

// The library's reason without its "[json.exception...]" tag and position prefix, cut short: it
// quotes the offending token, which may be the rest of the file.
std::string Reason(const std::string& what) {
  std::string reason = what;
  if (size_t tag = reason.find("] ");
      reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
    reason = reason.substr(tag + 2);
  if (size_t at = reason.find(": "); reason.rfind("parse error", 0) == 0 && at != std::string::npos)
    reason = reason.substr(at + 2);
  return ContentError::Excerpt(reason, 120);
}

}  // namespace

std::shared_ptr<const JsonDocument> JsonDocument::Load(const std::string& fsPath,
                                                       const std::string& file,
                                                       ContentErrors& errors) {
  std::string text, reason;
  FileReader::Failure failure = FileReader::Failure::None;
  if (!FileReader::ReadAll(fsPath, kMaxFileBytes, text, reason, &failure)) {
    if (failure == FileReader::Failure::NotFound) reason += " (" + fsPath + ")";
    errors.Add({file, "", "", reason});
    return nullptr;
  }
  return Parse(text, file, errors);
}

std::shared_ptr<const JsonDocument> JsonDocument::Parse(const std::string& text,
                                                        const std::string& file,
                                                        ContentErrors& errors) {
  auto doc = std::make_shared<JsonDocument>();
  doc->file_ = file;
  DomBuilder builder(doc->root_);
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &builder);
  } catch (const std::exception& e) {
    builder.error = e.what();
  }
  if (ok) return doc;
  if (builder.tooDeep) {
    errors.Add({file, "", "",
                "values nest deeper than " + std::to_string(kMaxDepth) + " levels of [ and {"});
  } else if (!builder.duplicate.empty()) {
    errors.Add(
        {file, "", "",
         "the key '" + ContentError::Excerpt(builder.duplicate) + "' appears twice in one object"});
  } else {
    size_t line = 0, column = 0;
    LineAndColumn(text, builder.errorByte, line, column);
    errors.Add({file, "", "",
                "malformed JSON at line " + std::to_string(line) + ", column " +
                    std::to_string(column) + ": " + Reason(builder.error)});
  }
  return nullptr;
}

}  // namespace engine
