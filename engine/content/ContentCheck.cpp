/*
 * Passes findings on to the load context it wraps; a trial template load collects into local
 * lists, so only success or failure reaches the caller.
 */
#include "engine/content/ContentCheck.h"

#include "engine/content/LoadContext.h"
#include "engine/content/Resources.h"

namespace engine {

void ContentCheck::Problem(const std::string& field, const std::string& message) {
  ctx_.Problem(field, message);
}

bool ContentCheck::thorough() const {
  return ctx_.thorough;
}

bool ContentCheck::TemplateLoads(const std::string& path) const {
  ContentErrors errors, problems;
  return Resources::LoadTemplate(path, errors, problems) != nullptr;
}

}  // namespace engine
