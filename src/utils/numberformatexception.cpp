#include "utils/numberformatexception.h"

// Out of line so the class has one home for its vtable.
NumberFormatException::~NumberFormatException() = default;
