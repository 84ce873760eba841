#pragma once
// Pictures saved in the image formats Qt writes.

class QImage;
class QString;
class ReplacingFile;

/// Writes picture in the format named by suffix (as QImageWriter names it) into the opened
/// file and commits it; false, with the target left as it was, when anything fails.
bool writeQtImage(const QImage& picture, ReplacingFile& file, const QString& suffix);
