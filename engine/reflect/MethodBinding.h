#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// A method of a component bound in content, with the argument to pass (button clicks).
class MethodBinding {
 public:
  MethodBinding() = default;
  MethodBinding(Component* target, const TypeInfo* declaringType, const MethodInfo* method,
                BindingArg arg);

  // Calls the method; false, with a warning, when the target is gone.
  bool Invoke() const;

  Component* target() const { return target_.get(); }
  const MethodInfo* method() const { return method_; }
  const BindingArg& arg() const { return arg_; }
  std::string methodName() const { return method_ ? method_->name : std::string(); }

 private:
  Ref<Component> target_;
  const TypeInfo* declaringType_ = nullptr;
  const MethodInfo* method_ = nullptr;
  BindingArg arg_;
};

}  // namespace engine
