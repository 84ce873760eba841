#include "img_manip/quantizationalgorithm.h"

// Out of line so that the vtable lives in one object file.
QuantizationAlgorithm::~QuantizationAlgorithm() = default;
