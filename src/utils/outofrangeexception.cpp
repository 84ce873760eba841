#include "utils/outofrangeexception.h"

// Out of line so the class has one home for its vtable.
OutOfRangeException::~OutOfRangeException() = default;
