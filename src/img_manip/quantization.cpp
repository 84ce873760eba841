/*
 * Holds the out-of-line virtual destructor of the image quantisation interface.
 */
#include "img_manip/quantization.h"

Quantization::~Quantization() = default;
