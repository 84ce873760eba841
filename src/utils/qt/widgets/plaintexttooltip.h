#pragma once

#include <QString>

/// text as a tool tip that shows its letters as they are: Qt takes a tip that looks like HTML
/// ("<tr><td>…") for rich text and shows what that HTML draws, often nothing. Blanks and line
/// breaks stay; long lines still wrap. Empty for an empty text, so that no tip shows.
QString plainTextToolTip(const QString& text);
