#pragma once
// The project file: a gzip stream of tagged sections holding the palette,
// its settings, the image and the selection.

#include "formats/projectcontents.h"

#include <QString>

#include <iosfwd>
#include <memory>

class VXImage;

/// Reads and writes project files (".vxp").
class ProjectFile
{
public:
    /// Why reading stopped: the section whose tag or data did not match, a
    /// cause found on the way, or NoFailure.
    enum Failure {
        NoFailure,
        MagicFailure, ///< no project: unopenable, empty or another kind of file
        SettingsFailure,
        PaletteFailure,
        ImageFailure,
        SelectionFailure,
        TruncatedFailure, ///< the file ends inside the project, or its gzip trailer is missing
        DamagedFailure, ///< the gzip data or its checksum is wrong
        ImageModeFailure ///< the image mode byte is none of the known modes
    };

    /// Writes contents and image (null: none) as the uncompressed project bytes; false when a
    /// write failed or the palette or selection has more than LARGEST_MAXIMUM_PALETTE_SIZE entries.
    static bool write(std::ostream& out, const ProjectContents& contents, const VXImage* image);
    /// Parses uncompressed project bytes; collectionSize bounds the collection index. On failure
    /// contents and image are left as they were. Throws ImageTooLargeException for an image
    /// beyond MAX_IMAGE_PIXELS before its pixels are allocated.
    static Failure read(
        std::istream& in, int collectionSize, ProjectContents& contents, std::unique_ptr<VXImage>& image);

    /// Writes a gzip project file through a temporary file renamed over fileName; false on any error,
    /// the former file then stays untouched, and the system's reason (when it gave one) goes into
    /// reason when that is not null.
    static bool save(const QString& fileName, const ProjectContents& contents, const VXImage* image,
        QString* reason = nullptr);
    /// Reads a gzip (or uncompressed) project file as read does, to the end of the file so that
    /// the gzip checksum is checked; a file that cannot be opened fails at the magic.
    static Failure load(const QString& fileName, int collectionSize, ProjectContents& contents,
        std::unique_ptr<VXImage>& image);

private:
    static Failure readSections(
        std::istream& in, int collectionSize, ProjectContents& contents, std::unique_ptr<VXImage>& image);
};
