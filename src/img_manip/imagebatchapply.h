#pragma once
// Applying a palette to a folder of images: each picture is converted by
// brightness onto the palette, as the convert dialog does, and written beside
// the others in a destination folder.

#include "utils/batchoutputguard.h"

#include <QString>

#include <cstdint>
#include <vector>

class ImageConverter;

/// Why a picture of a batch was not converted.
enum class ImageBatchFailure {
    CannotRead, ///< no picture could be read from the file
    TooLarge, ///< the picture has more pixels than MAX_IMAGE_PIXELS
    OutOfMemory, ///< reading or converting it ran out of memory
    GifNeedsIndexed, ///< a GIF destination but a result that is not 8-bit indexed
    CannotWrite, ///< writing the destination failed
    SourceNameTaken, ///< the destination is a file of the source folder
    OutputNameTaken, ///< the destination was written for an earlier picture of the same batch
    NotAFile, ///< the name is no regular file (a named pipe, a socket, a link leading nowhere)
};

/// One picture a batch did not convert.
struct ImageBatchProblem {
    QString file; ///< path of the picture in the source folder
    ImageBatchFailure failure = ImageBatchFailure::CannotRead;
    QString destination; ///< path the result was meant for; empty for the reading failures
    std::uint64_t width = 0; ///< pixels per row the file declares, for TooLarge only
    std::uint64_t height = 0; ///< rows the file declares, for TooLarge only
    /// For NotAFile: why the name is no regular file, a sentence. For CannotWrite: the system's
    /// reason the write failed ("File too large"), "" when it gave none. Else "".
    QString reason;
};

/// What a batch did: the images it found, how many it wrote and why the others were not.
struct ImageBatchResult {
    int found = 0; ///< image files of the source folder
    int converted = 0; ///< results written
    std::vector<ImageBatchProblem> problems; ///< the others, in name order
};

/// Converts every file of sourceFolder (not its subfolders) whose suffix names an image format Qt
/// reads with converter (lent; configured by the caller) and writes the result to targetFolder as
/// its base name plus extension (".gif" through the GIF writer, for 8-bit results only); names of
/// that suffix that are no regular files (links to folders among them) are reported. A destination
/// that is, links followed, a file of sourceFolder or a result written earlier in the same batch
/// is never written over (see BatchOutputGuard; caseProbe as its own); a failed write leaves any
/// existing file. Pictures are held to the image size limit, and one that runs out of memory is
/// reported while the others go on. An empty folder name names no folder: nothing is read from it
/// or written to it.
ImageBatchResult applyToFolder(const QString& sourceFolder, const QString& targetFolder,
    const QString& extension, ImageConverter& converter,
    const BatchOutputGuard::CaseProbe& caseProbe = BatchOutputGuard::CaseProbe());
