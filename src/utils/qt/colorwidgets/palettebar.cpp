/*
 * Shows a palette as a single row of fixed-width cells and repaints it on demand. Both
 * constructors clamp negative sizes to 0, and resizeBar turns the cell count and margins into a
 * fixed widget size. setPalette copies the palette, makes the cell count match its size, resizes
 * and repaints. paint fills the background and then only the cells that meet the dirty rectangle.
 * The selection slots keep a set of indices and an anchor that nothing here draws.
 */
#include "utils/qt/colorwidgets/palettebar.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

PaletteBar::PaletteBar(const Palette<unsigned int>& palette, int height, int count, int cellWidth,
    int marginLeft, int marginRight)
    : PaletteBar(cellWidth, height, count, marginLeft, marginRight)
{
    // setPalette resizes the bar to the palette's length, so the size for count cells is captured
    // first.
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
    resizeBar();
}

void PaletteBar::resizeBar()
{
    // Wider than a widget can be, the last cells are cut off.
    const qint64 width = qint64(m_marginLeft) + qint64(m_count) * m_cellWidth + m_marginRight;
    // The sum is taken in 64 bits because count × cellWidth can pass INT_MAX; for example,
    // 1,000,000 cells of 20 pixels is then clamped to QWIDGETSIZE_MAX.
    setFixedSize(static_cast<int>(std::min<qint64>(width, QWIDGETSIZE_MAX)), m_height);
}

void PaletteBar::setPalette(const Palette<unsigned int>& palette)
{
    m_palette = palette;
    m_count = static_cast<int>(palette.colors.size());
    resizeBar();
    redraw();
}

void PaletteBar::drawPalette()
{
    update();
}

void PaletteBar::paint(QPainter& painter, const QRect& rect) const
{
    painter.fillRect(rect, QWidget::palette().color(backgroundRole()));
    // Taking the smaller of m_count and the palette's size keeps the loop inside colors even when
    // the constructor's count is larger; a zero cell width returns here before the divisions
    // below.
    const int cells = std::min(m_count, static_cast<int>(m_palette.colors.size()));
    if (cells == 0 || m_cellWidth == 0 || rect.right() < m_marginLeft)
        return;
    // With marginLeft 4, cellWidth 10 and rect x 25..54, first is 21/10 = 2 and last is 50/10 = 5,
    // clamped to cells − 1.
    const int first = std::max(rect.left() - m_marginLeft, 0) / m_cellWidth;
    const int last = std::min((rect.right() - m_marginLeft) / m_cellWidth, cells - 1);
    for (int i = first; i <= last; ++i) {
        const RGBAColor<unsigned int>& c = m_palette.colors[static_cast<size_t>(i)];
        // Channels are 16-bit, so the high byte is drawn (0xABCD gives 0xAB) and alpha is dropped.
        painter.fillRect(m_marginLeft + i * m_cellWidth, 0, m_cellWidth, m_height,
            QColor((c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF));
    }
}

void PaletteBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paint(painter, event->rect());
}

void PaletteBar::redraw()
{
    repaint();
}

void PaletteBar::currentColorChanged(QColor color)
{
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_palette.colors.size()))
        return;
    // Shifting by 8 maps 0..255 onto 0..65280, and alpha is set to full 65535.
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
