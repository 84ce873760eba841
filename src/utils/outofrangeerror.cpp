#include "utils/outofrangeerror.h"

// Out of line so the class has one home for its vtable.
OutOfRangeError::~OutOfRangeError() = default;
