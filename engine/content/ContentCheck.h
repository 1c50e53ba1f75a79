#pragma once

#include <string>

namespace engine {

class LoadContext;

// What a type's content check sees: it reports findings by field. The validator fails on
// them; a game run logs them as warnings and goes on with the content as it is.
class ContentCheck {
 public:
  explicit ContentCheck(LoadContext& ctx) : ctx_(ctx) {}

  void Problem(const std::string& field, const std::string& message);
  // True in the validator, which also wants checks that cost more (loading named files).
  bool thorough() const;
  // Whether the template at this resource path loads without errors.
  bool TemplateLoads(const std::string& path) const;

 private:
  LoadContext& ctx_;
};

}  // namespace engine
