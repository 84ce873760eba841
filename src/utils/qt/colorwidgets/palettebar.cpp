#include "utils/qt/colorwidgets/palettebar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

PaletteBar::PaletteBar(const Palette<unsigned int>& palette, int height, int count, int cellWidth,
    int marginLeft, int marginRight)
    : PaletteBar(cellWidth, height, count, marginLeft, marginRight)
{
    const QSize initial = size();
    setPalette(palette);
    // The owner's layout is sized for count cells, whatever the first palette holds.
    setFixedSize(initial);
}

PaletteBar::PaletteBar(int cellWidth, int height, int count, int marginLeft, int marginRight)
    : m_cellWidth(std::max(cellWidth, 0))
    , m_marginLeft(std::max(marginLeft, 0))
    , m_marginRight(std::max(marginRight, 0))
    , m_height(std::max(height, 0))
    , m_count(std::max(count, 0))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resizeImage();
    // Never show uninitialised pixels before the first palette.
    drawPalette();
}

void PaletteBar::resizeImage()
{
    const int width = m_marginLeft + m_count * m_cellWidth + m_marginRight;
    m_image = QImage(width, m_height, QImage::Format_RGBA8888);
    setFixedSize(width, m_height);
}

void PaletteBar::setPalette(const Palette<unsigned int>& palette)
{
    m_palette = palette;
    m_count = static_cast<int>(palette.colors.size());
    resizeImage();
    redraw();
}

void PaletteBar::drawPalette()
{
    if (!m_image.isNull()) {
        m_image.fill(QWidget::palette().color(backgroundRole()));
        QPainter painter(&m_image);
        const int cells = std::min(m_count, static_cast<int>(m_palette.colors.size()));
        for (int i = 0; i < cells; ++i) {
            const RGBAColor<unsigned int>& c = m_palette.colors[static_cast<size_t>(i)];
            painter.fillRect(m_marginLeft + i * m_cellWidth, 0, m_cellWidth, m_height,
                QColor((c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF));
        }
    }
    setPixmap(QPixmap::fromImage(m_image));
}

void PaletteBar::redraw()
{
    drawPalette();
    repaint();
}

void PaletteBar::currentColorChanged(QColor color)
{
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_palette.colors.size()))
        return;
    m_palette.colors[static_cast<size_t>(m_currentIndex)] = RGBAColor<unsigned int>(
        static_cast<unsigned int>(color.red()) << 8, static_cast<unsigned int>(color.green()) << 8,
        static_cast<unsigned int>(color.blue()) << 8, 65535);
    redraw();
    emit paletteChanged();
}

void PaletteBar::selectAll()
{
    m_selection.clear();
    for (int i = 0; i < static_cast<int>(m_palette.colors.size()); ++i)
        m_selection.insert(i);
    m_anchor = -1;
    redraw();
}

void PaletteBar::selectNone()
{
    m_selection.clear();
    m_anchor = -1;
    redraw();
}

void PaletteBar::selectInvert()
{
    std::set<int> inverted;
    for (int i = 0; i < static_cast<int>(m_palette.colors.size()); ++i) {
        if (m_selection.count(i) == 0)
            inverted.insert(i);
    }
    m_selection = std::move(inverted);
    m_anchor = -1;
    redraw();
}

void PaletteBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        redraw();
    QLabel::mousePressEvent(event);
}

void PaletteBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        redraw();
        emit paletteChanged();
    }
    QLabel::mouseDoubleClickEvent(event);
}
