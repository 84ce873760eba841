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
    /// Where reading stopped: the section whose tag or data did not match, or NoFailure.
    enum Failure { NoFailure, MagicFailure, SettingsFailure, PaletteFailure, ImageFailure, SelectionFailure };

    /// Writes contents and image (null: none) as the uncompressed project bytes; false when a write failed.
    static bool write(std::ostream& out, const ProjectContents& contents, const VXImage* image);
    /// Parses uncompressed project bytes; collectionSize bounds the collection index. On failure
    /// contents and image are left as they were.
    static Failure read(
        std::istream& in, int collectionSize, ProjectContents& contents, std::unique_ptr<VXImage>& image);

    /// Writes a gzip project file through a temporary file renamed over fileName; false on any error,
    /// the former file then stays untouched.
    static bool save(const QString& fileName, const ProjectContents& contents, const VXImage* image);
    /// Reads a gzip (or uncompressed) project file; a file that cannot be opened fails at the magic.
    static Failure load(const QString& fileName, int collectionSize, ProjectContents& contents,
        std::unique_ptr<VXImage>& image);
};
