/*
 * Defines the file-dialog filter strings and joins them into the single ";;"-separated text that
 * Qt file dialogs take, with the combined filter first and "All files" last.
 */
#include "formats/palettefilefilters.h"

#include <QStringList>

// The combined filter must repeat the patterns of the four single filters below it, so a new
// filter's patterns belong here too.
const char* const ALL_PALETTES_FILTER = "All palette files (*.gpl *.gimp *.aco *.map *.fractint *.pal)";
const char* const GIMP_FILTER = "GIMP palettes (*.gpl *.gimp)";
const char* const ADOBE_FILTER = "Adobe palettes (*.aco)";
const char* const FRACTINT_FILTER = "Fractint palettes (*.map *.fractint)";
const char* const MICROSOFT_FILTER = "Microsoft palettes (*.pal)";
const char* const ALL_FILES_FILTER = "All files (* *.*)";

QString paletteFileFilter()
{
    return QStringList { QLatin1String(ALL_PALETTES_FILTER), QLatin1String(GIMP_FILTER),
        QLatin1String(ADOBE_FILTER), QLatin1String(FRACTINT_FILTER), QLatin1String(MICROSOFT_FILTER),
        QLatin1String(ALL_FILES_FILTER) }
        .join(QStringLiteral(";;"));
}
