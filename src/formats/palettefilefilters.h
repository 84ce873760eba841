#pragma once
// The file-dialog filters of palette files, shared by every dialog that opens
// or saves a palette so that each filter text exists once.

#include <QString>

/// Every palette format that can be opened, by extension.
extern const char* const ALL_PALETTES_FILTER;
/// GIMP palettes.
extern const char* const GIMP_FILTER;
/// Photoshop ACO swatches.
extern const char* const ADOBE_FILTER;
/// Fractint maps.
extern const char* const FRACTINT_FILTER;
/// Microsoft RIFF palettes.
extern const char* const MICROSOFT_FILTER;
/// Any file.
extern const char* const ALL_FILES_FILTER;

/// The filters above in this order, joined by ";;".
QString paletteFileFilter();
