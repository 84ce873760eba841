#include "utils/qt/colorwidgets/colorpushbutton.h"

#include <QPainter>
#include <QPixmap>

ColorPushButton::ColorPushButton(const QIcon& icon, const QColor& color, int size, QWidget* parent)
    : QPushButton(icon, QString(), parent)
    , m_color(color)
    , m_size(size)
{
}

QColor ColorPushButton::color() const
{
    return m_color;
}

void ColorPushButton::setColor(const QColor& c)
{
    m_color = c;
    QPixmap pixmap(16, 16);
    // The square starts at (1, 1); the top row and left column stay transparent
    // instead of showing whatever memory the pixmap got.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(m_color);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    painter.drawRect(1, 1, m_size - 2, m_size - 2);
    painter.end();
    setIcon(QIcon(pixmap));
}
