#pragma once
// Continuous images stored as NumPy arrays (.npy files and .npz archives).

#include "formats/npyarray.h"

#include <QString>

#include <string>

class QIODevice;
class VXImage;

/// Continuous image of a 2-D array: shape[0] is the width, shape[1] the
/// height, the values in storage order as rows of width values, each scaled
/// by 65536 / the largest finite value and kept within 0..65536 (negative
/// values and NaN give 0; all 0 when no value is above 0). The elements are
/// read twice in blocks, for the scale and then straight into the image's
/// buffer. Null for any other shape, an empty array or elements that cannot
/// be read; throws ImageTooLargeException beyond MAX_IMAGE_PIXELS.
VXImage* imageFromNpyArray(const NpyArray& array);

/// Reads a .npy file as a continuous image; null when it cannot be read or
/// holds no suitable array, ImageTooLargeException as imageFromNpyArray.
VXImage* loadNpyImage(const QString& fileName);

/// As loadNpyImage(fileName), reading a random-access device from its position.
VXImage* loadNpyImage(QIODevice& device);

/// Reads the first 2-D array of an .npz archive, members taken in the order
/// of their names, as a continuous image; null when there is none or the
/// archive cannot be read, ImageTooLargeException as imageFromNpyArray.
VXImage* loadNpzImage(const QString& fileName);

/// As loadNpzImage(fileName) from a random-access device.
VXImage* loadNpzImage(QIODevice& device);

/// Writes a continuous image as float64 values of shape (width, height), row
/// after row: a .npy file (npz false) or an .npz archive holding the array
/// "img". False for a missing or non-continuous image and on any error; the
/// file only replaces an existing one once it is written completely. The system's
/// reason for a failed write goes into reason when that is not null.
bool saveNpyImage(const std::string& fileName, const VXImage* image, bool npz, QString* reason = nullptr);
