#pragma once
// Applying a palette to a folder of images: each picture is converted by
// brightness onto the palette, as the convert dialog does, and written beside
// the others in a destination folder.

#include <QString>
#include <QStringList>

class ImageConverter;

/// What a batch did: the images it found and those it could not convert or write.
struct ImageBatchResult {
    int found = 0; ///< image files of the source folder
    QStringList failed; ///< their paths, in name order, that were not converted or not written
};

/// Converts every file of sourceFolder (not its subfolders) whose suffix names an image format Qt
/// reads with converter (lent; configured by the caller) and writes the result to targetFolder as
/// its base name plus extension (".gif" through the GIF writer, for 8-bit results only). A file
/// that would replace its own source is not written; a failed write leaves any existing file.
/// An empty folder name names no folder: nothing is read from it or written to it.
ImageBatchResult applyToFolder(const QString& sourceFolder, const QString& targetFolder,
    const QString& extension, ImageConverter& converter);
