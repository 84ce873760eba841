#pragma once

/// A value drawn uniformly from 0 .. n - 1 with the C library's rand() (seeded elsewhere with
/// srand); 0 when n is below 2. Holds for any RAND_MAX, also when n exceeds it.
int uniformRandomBelow(int n);
