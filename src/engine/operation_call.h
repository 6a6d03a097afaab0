#pragma once

#include "engine/object_ref.h"
#include "engine/reflection.h"

#include <string>

namespace mw {

// An operation named the way scene content names it: by component type and operation name.
struct OperationCall {
  std::string componentType;
  std::string operation;
  Argument argument;
};

// Runs the call on the target object's component of that type. Returns false when the object,
// the component or the operation is missing or the argument does not fit.
bool callOperation(ObjectRef target, const OperationCall& call);

} // namespace mw
