#pragma once
// The letters a label (a tool tip is one) shows for its text, read as Qt reads
// it: rich text when Qt takes it for HTML, else as it stands.

#include <QString>
#include <QTextDocument>

namespace vxtest
{

inline QString shownLabelText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

} // namespace vxtest
