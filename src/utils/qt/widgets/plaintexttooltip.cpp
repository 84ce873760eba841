/*
 * Wraps the escaped text in a pre-wrap paragraph, so Qt shows it literally as rich text.
 */
#include "utils/qt/widgets/plaintexttooltip.h"

QString plainTextToolTip(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped()
        + QStringLiteral("</p>");
}
