#pragma once
// Pictures in the formats Qt reads, and GIF through giflib, held to the image
// size limit.

class QImage;
class QString;

/// The picture of fileName as a new Format_Indexed8 (GIF, 8-bit pictures; 8-bit grays take the
/// 256-gray palette) or Format_ARGB32 picture, owned by the caller; null when it cannot be read
/// or is no regular file.
/// A picture beyond MAX_IMAGE_PIXELS throws ImageTooLargeException, before its pixels are
/// allocated whenever the format states its size up front.
QImage* loadPictureImage(const QString& fileName);
