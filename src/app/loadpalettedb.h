#pragma once

#include <string>

class PaletteDB;

/// Seeds the C random generator from the clock and fills collection from ":res/texts/db.txt".
void loadPaletteDB(PaletteDB* collection);

/// Appends one palette per well-formed line "name;RRGGBB...;" of text to collection; skips
/// blank lines and lines that break the format.
void parsePaletteDB(const std::string& text, PaletteDB* collection);
