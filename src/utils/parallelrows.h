#pragma once
// Splits a per-row image loop into bands that idle threads of Qt's global
// pool help with; the call returns only when every row is done.

#include <QtGlobal>

#include <functional>

/// Calls body(firstRow, endRow) for bands covering rows 0..rows-1, on the
/// calling thread and on up to QThreadPool::globalInstance()->maxThreadCount()
/// - 1 pool threads; small jobs (rows * pixelsPerRow below about 64K) run on
/// the calling thread alone. Bands must not depend on each other.
void parallelForRows(int rows, qint64 pixelsPerRow, const std::function<void(int, int)>& body);
