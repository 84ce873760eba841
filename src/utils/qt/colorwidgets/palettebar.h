#pragma once

#include "model/palette.h"

#include <QColor>
#include <QLabel>

#include <set>

/// Shows a palette as one row of cells of fixed width. A display: owners construct it and call
/// setPalette. It paints only the cells on screen, so a palette of every colour of a photograph
/// (a million cells) costs no more to show than a short one.
class PaletteBar : public QLabel
{
    Q_OBJECT

public:
    /// Shows palette in cells of cellWidth × height; the widget stays count cells wide until the
    /// next setPalette.
    PaletteBar(const Palette<unsigned int>& palette, int height, int count, int cellWidth, int marginLeft,
        int marginRight);
    /// An empty bar count cells wide, filled with the background until the first setPalette.
    PaletteBar(int cellWidth, int height, int count, int marginLeft, int marginRight);

    /// Copies palette in, makes the bar as wide as its entries, draws and repaints.
    void setPalette(const Palette<unsigned int>& palette);
    /// Schedules the bar to be painted again.
    void drawPalette();
    /// Paints the part rect of the bar: the widget's background, and every entry whose cell meets
    /// rect, opaque in its cell.
    void paint(QPainter& painter, const QRect& rect) const;

signals:
    /// A double-click or currentColorChanged touched the palette.
    void paletteChanged();

public slots:
    /// Sets the entry at the current index (when there is one) to color, opaque; emits paletteChanged.
    void currentColorChanged(QColor color);
    /// Selects every entry; emits nothing.
    void selectAll();
    /// Clears the selection; emits nothing.
    void selectNone();
    /// Keeps exactly the unselected entries selected; emits nothing.
    void selectInvert();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// Fixes the widget's size to count cells and the margins.
    void resizeBar();
    void redraw();

    Palette<unsigned int> m_palette; ///< the palette shown
    int m_cellWidth; ///< pixels per cell
    int m_marginLeft; ///< pixels before cell 0
    int m_marginRight; ///< pixels after the last cell
    int m_height; ///< pixels
    int m_count; ///< cells; the palette's size after setPalette
    std::set<int> m_selection; ///< kept by the selection slots; never drawn
    int m_anchor = -1; ///< reset by the selection slots
    int m_currentIndex = -1; ///< entry currentColorChanged writes; -1 none
};
