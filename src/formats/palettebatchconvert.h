#pragma once
// Converting every palette file of a folder into one format.

#include "formats/paletteformat.h"

#include <QString>
#include <QStringList>

/// What a batch conversion did.
struct PaletteBatchResult {
    int found = 0; ///< palette files in the source folder
    int converted = 0; ///< files written
    QStringList problems; ///< one line for each file found but not converted: its name and why
};

/// Reads every GIMP, Photoshop, Fractint and Microsoft palette file of sourceFolder (by extension;
/// subfolders are not entered), in name order, and writes each into targetFolder under its base
/// name with format's extension. A file that exists already is never replaced. Names of those
/// extensions that are no regular files (named pipes, sockets, links to folders) are reported with
/// the reason.
PaletteBatchResult convertPaletteFolder(
    const QString& sourceFolder, const QString& targetFolder, PaletteFormat format);
