/*
 * Converts each palette file of one folder into a chosen format, counting the files found and
 * written and collecting one problem line for every found file left unconverted. batchEntries
 * lists the folder in name order, and each entry's suffix picks its reader through
 * getPaletteFormat, so files of other formats are passed over silently and not counted. A found
 * file then meets three steps in order: it must be a regular file, its target must not exist, and
 * import plus export must succeed. The first step that fails records its reason and moves on to
 * the next file.
 */
#include "formats/palettebatchconvert.h"

#include "formats/palettefile.h"
#include "utils/describedexception.h"
#include "utils/optioncontainer.h"
#include "utils/pathutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// Only these four formats count as found here; GIF, hex and hex-text files, though importPalette
// reads them, are skipped without a problem line.
bool isReadablePaletteFormat(PaletteFormat format)
{
    return format == PaletteFormat::Gimp || format == PaletteFormat::Photoshop
        || format == PaletteFormat::Fractint || format == PaletteFormat::Microsoft;
}

// One problem line is the bare file name, a colon and the reason, for example "warm.gpl: Could not
// be converted.".
QString problem(const QFileInfo& file, const QString& why)
{
    return QStringLiteral("%1: %2").arg(file.fileName(), why);
}

} // namespace

PaletteBatchResult convertPaletteFolder(
    const QString& sourceFolder, const QString& targetFolder, PaletteFormat format)
{
    PaletteBatchResult result;
    // The same extension serves every file; for Unknown it is empty, so each target name would end
    // in a bare dot.
    const QString extension = QString::fromStdString(getPaletteFormatExtension(format));
    const QFileInfoList files = batchEntries(sourceFolder, QStringList(), QDir::Name);
    for (const QFileInfo& file : files) {
        // suffix() is the text after the last dot and getPaletteFormat ignores case, so "a.b.GPL"
        // is read as GIMP.
        const PaletteFormat readAs = getPaletteFormat(file.suffix().toStdString());
        if (!isReadablePaletteFormat(readAs))
            continue;
        ++result.found;
        const QString notAFile = whyNotARegularFile(file.filePath());
        if (!notAFile.isEmpty()) {
            result.problems.append(problem(file, notAFile));
            continue;
        }
        // completeBaseName drops only the last suffix: "warm.v2.aco" converted to GIMP becomes
        // "warm.v2.gpl". Two sources differing only in a readable suffix map to one target, and
        // the second then meets the exists check.
        const QFileInfo target(
            QDir(targetFolder).filePath(file.completeBaseName() + QLatin1Char('.') + extension));
        if (target.exists()) {
            result.problems.append(problem(file,
                QCoreApplication::translate("PaletteBatchConvert", "%1 exists and was left as it is.")
                    .arg(QDir::toNativeSeparators(target.filePath()))));
            continue;
        }
        try {
            // importPalette and exportPalette take std::string, so paths pass through the local
            // 8-bit encoding.
            const std::string path = file.filePath().toLocal8Bit().toStdString();
            Palette<unsigned int> palette = importPalette(path, readAs);
            palette.populateFileAttributes(path);
            // Each file gets a fresh, empty option set; a writer's failed option look-up reaches
            // the DescribedException handler, because exportPalette rethrows it as that type.
            OptionContainer options;
            exportPalette(palette, target.filePath().toLocal8Bit().toStdString(), format, options);
            ++result.converted;
        } catch (const DescribedException& error) {
            // simplified() folds multi-line messages, such as the Photoshop reader's, into the
            // single problem line.
            result.problems.append(problem(file, QString::fromStdString(error.getMessage()).simplified()));
        } catch (const std::exception&) {
            // Memory or a reader's own error: this file is left out, the others go on.
            result.problems.append(
                problem(file, QCoreApplication::translate("PaletteBatchConvert", "Could not be converted.")));
        }
    }
    return result;
}
