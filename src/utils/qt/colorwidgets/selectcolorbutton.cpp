#include "utils/qt/colorwidgets/selectcolorbutton.h"

#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QColorDialog>

SelectColorButton::SelectColorButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &SelectColorButton::changeColor);
}

void SelectColorButton::setColor(const QColor& color)
{
    m_color = color;
    updateColor();
    emit colorChanged(m_color);
}

QColor SelectColorButton::color() const
{
    return m_color;
}

void SelectColorButton::setPrompts(VexilloraPrompts* prompts)
{
    m_prompts = prompts;
}

void SelectColorButton::updateColor()
{
    setStyleSheet(QStringLiteral("background-color: ") + m_color.name());
}

void SelectColorButton::changeColor()
{
    const QColor kept = m_color;
    QColorDialog dialog(m_color, parentWidget());
    // Every colour the user points at is shown and reported at once, so the
    // owner previews it live.
    connect(&dialog, &QColorDialog::currentColorChanged, this, &SelectColorButton::colorChanged2);
    VexilloraQtPrompts qtPrompts;
    VexilloraPrompts* prompts = m_prompts ? m_prompts : &qtPrompts;
    if (prompts->exec(&dialog) == QDialog::Accepted)
        setColor(dialog.currentColor());
    else
        setColor(kept);
}

void SelectColorButton::colorChanged2(QColor color)
{
    setColor(color);
}
