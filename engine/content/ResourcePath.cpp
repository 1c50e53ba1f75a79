/*
 * Strips leading slashes from a resource path and tests the rest segment by segment, so an
 * accepted path cannot climb out of its folder, and cuts out a path's last segment.
 */
#include "engine/content/ResourcePath.h"

namespace engine {

namespace {

bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
}

}  // namespace

bool ResourcePath::Normalize(const std::string& path, std::string& out, std::string& error) {
  size_t start = path.find_first_not_of('/');
  if (start == std::string::npos) {
    error = "an empty resource path";
    return false;
  }
  std::string p = path.substr(start);
  size_t segmentStart = 0;
  // The test is <= so that a trailing slash still yields a last, empty segment: for "boxes/" the
  // second round starts at 6, which is the size, and the path is refused.
  while (segmentStart <= p.size()) {
    size_t slash = p.find('/', segmentStart);
    size_t segmentEnd = slash == std::string::npos ? p.size() : slash;
    std::string segment = p.substr(segmentStart, segmentEnd - segmentStart);
    if (segment.empty()) {
      error = "the resource path '" + path + "' has an empty segment";
      return false;
    }
    if (segment[0] == '.') {
      error = "the resource path '" + path + "' has a segment starting with a dot";
      return false;
    }
    for (char c : segment) {
      if (!Allowed(c)) {
        error = "the resource path '" + path + "' has a character that is not allowed";
        return false;
      }
    }
    if (slash == std::string::npos) break;
    segmentStart = slash + 1;
  }
  // Written only on success: "/boxes/crate" gives "boxes/crate", while a refused path leaves `out`
  // as it was.
  out = p;
  return true;
}

std::string ResourcePath::Stem(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
