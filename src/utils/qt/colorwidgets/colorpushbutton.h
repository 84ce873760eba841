#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>

/// A push button whose icon is a square of its colour. It does nothing on its
/// own when clicked; its owner asks for a colour and calls setColor.
class ColorPushButton : public QPushButton
{
    Q_OBJECT

public:
    /// A text-less button showing icon until the first setColor; size is the square's edge in pixels.
    ColorPushButton(const QIcon& icon, const QColor& color, int size, QWidget* parent = nullptr);

    /// The colour shown.
    QColor color() const;

public slots:
    /// Stores c and repaints the icon as a square of it.
    void setColor(const QColor& c);

private:
    QColor m_color;
    int m_size; // edge of the drawn square plus 2, in pixels
};
