#pragma once

#include <QColor>
#include <QPushButton>

class VexilloraPrompts;

/// A push button painted in its colour that opens a colour dialog when clicked
/// and reports every colour the user points at.
class SelectColorButton : public QPushButton
{
    Q_OBJECT

public:
    /// An empty button whose clicks open the colour dialog.
    explicit SelectColorButton(QWidget* parent = nullptr);

    /// Stores color, repaints the button and emits colorChanged.
    void setColor(const QColor& color);
    /// The current colour; invalid until the first setColor.
    QColor color() const;
    /// Runs the colour dialog through prompts (lent, not owned); null means Qt's own exec.
    void setPrompts(VexilloraPrompts* prompts);

signals:
    /// The colour changed.
    void colorChanged(QColor color);

public slots:
    /// Paints the button in its colour through the style sheet.
    void updateColor();
    /// Opens the colour dialog; a rejected dialog restores the colour it started with.
    void changeColor();
    /// Applies a colour the dialog points at; same as setColor.
    void colorChanged2(QColor color);

private:
    QColor m_color; // invalid until set
    VexilloraPrompts* m_prompts = nullptr; // lent, not owned; null: Qt's own exec
};
