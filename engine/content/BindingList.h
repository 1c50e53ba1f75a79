#pragma once

#include <vector>

#include "engine/reflect/MethodBinding.h"

namespace engine {

class LoadContext;
class ValueReader;
class ValueWriter;

// The methods a button (or any trigger) calls, in content order:
// [{"target": {"ref": "Path"}, "method": "OnClick", "arg": 5}]. "component": "Type" picks the
// component when several on the target have the method.
class BindingList {
 public:
  // Calls every binding in order; a binding whose target is gone is skipped.
  void Invoke() const;
  void Add(MethodBinding binding) { items_.push_back(std::move(binding)); }
  const std::vector<MethodBinding>& items() const { return items_; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  static void Read(const ValueReader& value, BindingList& out, LoadContext& ctx);
  static void Write(ValueWriter& out, const BindingList& list);

 private:
  std::vector<MethodBinding> items_;
};

}  // namespace engine
