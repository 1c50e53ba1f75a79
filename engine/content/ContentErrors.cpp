/*
 * Collects the problems of a load in order and turns them into text. Add shortens overlong parts
 * on the way in, and Append copies entries that went through Add in the other list. Searching,
 * summing up and logging all work on the text of ContentError::ToString.
 */
#include "engine/content/ContentErrors.h"

#include <set>

#include "engine/core/TextExcerpt.h"

namespace engine {

std::string ContentError::ToString() const {
  std::string out;
  for (const std::string* part : {&file, &objectPath, &field}) {
    // An empty part takes its separator with it: file "a.json", field "speed" and message "bad"
    // give "a.json: speed: bad".
    if (part->empty()) continue;
    out += *part;
    out += ": ";
  }
  return out + message;
}

std::string ContentError::Excerpt(std::string_view value, size_t limit) {
  return TextExcerpt::Of(value, limit);
}

void ContentErrors::Add(ContentError error) {
  constexpr size_t kPart = 200, kMessage = 400;
  if (error.file.size() > kPart) error.file = ContentError::Excerpt(error.file, kPart);
  if (error.objectPath.size() > kPart)
    error.objectPath = ContentError::Excerpt(error.objectPath, kPart);
  if (error.field.size() > kPart) error.field = ContentError::Excerpt(error.field, kPart);
  if (error.message.size() > kMessage)
    error.message = ContentError::Excerpt(error.message, kMessage);
  items_.push_back(std::move(error));
}

void ContentErrors::Append(const ContentErrors& other) {
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

bool ContentErrors::Contains(const std::string& fragment) const {
  for (const auto& e : items_)
    if (e.ToString().find(fragment) != std::string::npos) return true;
  return false;
}

std::string ContentErrors::ToString() const {
  std::string out;
  for (const auto& e : items_) {
    out += e.ToString();
    out += '\n';
  }
  return out;
}

std::string ContentErrors::Summary() const {
  if (items_.empty()) return "";
  // Starts at the first entry, so there is still a cause to show when all entries are nested
  // failures.
  const ContentError* cause = &items_.front();
  for (const auto& e : items_) {
    if (e.nestedFailure) continue;
    cause = &e;
    break;
  }
  std::string out = cause->ToString();
  // A file that several others need fails each of them with the same errors: those count once.
  std::set<std::string> distinct;
  for (const auto& e : items_) distinct.insert(e.ToString());
  if (distinct.size() > 1) {
    // Counts distinct texts less the one shown: entries A, A, B make two distinct texts and end in
    // "(and 1 more error)".
    size_t more = distinct.size() - 1;
    out += " (and " + std::to_string(more) + " more error" + (more == 1 ? ")" : "s)");
  }
  return out;
}

void ContentErrors::Log(LogLevel level) const {
  for (const auto& e : items_) Log::Write(level, e.ToString());
}

}  // namespace engine
