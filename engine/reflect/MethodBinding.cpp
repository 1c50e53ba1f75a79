/*
 * Calls a reflected method on a component with a stored argument, after checking that the target
 * still exists and can be seen as the declaring type.
 */
#include "engine/reflect/MethodBinding.h"

#include "engine/core/Log.h"

namespace engine {

MethodBinding::MethodBinding(Component* target, const TypeInfo* declaringType,
                             const MethodInfo* method, BindingArg arg)
    : target_(target), declaringType_(declaringType), method_(method), arg_(std::move(arg)) {}

bool MethodBinding::Invoke() const {
  Component* c = target_.get();
  if (c == nullptr || method_ == nullptr || declaringType_ == nullptr) {
    Log::Warning("a bound method's target is gone: " + methodName());
    return false;
  }
  // The method may belong to a base class, so invoke needs the pointer cast to that type.
  void* self = declaringType_->FromObject(c);
  if (self == nullptr) {
    Log::Warning("a bound method's target has the wrong type: " + methodName());
    return false;
  }
  method_->invoke(self, arg_);
  return true;
}

}  // namespace engine
