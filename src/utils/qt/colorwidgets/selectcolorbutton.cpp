/*
 * Keeps one colour and shows it as the button's style-sheet background. Each click runs a live
 * colour dialog, and every colour the user points at goes through setColor, so colorChanged fires
 * many times during one dialog.
 */
#include "utils/qt/colorwidgets/selectcolorbutton.h"

#include "utils/qt/widgets/livecolordialog.h"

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
    // Every colour the user points at is shown and reported at once, so the
    // owner previews it live.
    const QColor chosen = execLiveColorDialog(
        parentWidget(), m_color, m_prompts, [this](const QColor& color) { colorChanged2(color); });
    // A rejected dialog gives an invalid colour; setting kept again emits colorChanged once more,
    // which undoes the live preview for listeners.
    setColor(chosen.isValid() ? chosen : kept);
}

void SelectColorButton::colorChanged2(QColor color)
{
    setColor(color);
}
