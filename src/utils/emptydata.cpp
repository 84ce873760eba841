#include "utils/emptydata.h"

// Out of line so the class has one home for its vtable.
EmptyData::~EmptyData() = default;
