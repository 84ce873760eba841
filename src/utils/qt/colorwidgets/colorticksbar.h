#pragma once

#include "model/palette.h"
#include "utils/colorticks.h"

#include <QColor>
#include <QImage>
#include <QLabel>

#include <set>
#include <vector>

class VexilloraPrompts;

/// Edits a sorted list of colour ticks on a horizontal scale: a click adds or selects a tick,
/// dragging moves it, a double-click edits its colour and a right click removes it. The first and
/// the last tick can be recoloured but neither moved nor removed.
class ColorTicksBar : public QLabel
{
    Q_OBJECT

public:
    using Tick = ColorTick;

    /// An undrawn bar of count cells of cellWidth × height; tickSize is the half width of a marker
    /// and the pick radius in pixels.
    ColorTicksBar(int cellWidth, int height, int count, int tickSize, int marginLeft, int marginRight);

    /// Takes ticks (indices clamped to 0..scale, sorted keeping equal ones in order), draws, repaints
    /// and emits ticksChanged.
    void setTicks(const std::vector<Tick>& ticks);
    /// Spreads scale tick units (at least 1; count unless set) over the cells, clamps the ticks to
    /// 0..scale and redraws, without emitting ticksChanged.
    void setScale(int scale);
    /// Tick units across the bar.
    int getScale() const { return m_scale; }
    /// The tick list, sorted by index; owned by the bar.
    const std::vector<Tick>* getTicks() const { return &m_ticks; }
    /// Sets the size getPalette asks for.
    void setPaletteSize(int size);
    /// createPalette of the ticks on the bar's scale at the palette size.
    Palette<unsigned int> getPalette() const;
    /// Sets the colour under the checkerboard (0xAARRGGBB), draws and repaints.
    void setBackgroundColor(unsigned int color);
    /// Runs the colour dialog of a double-click through prompts (lent; null: Qt's own exec).
    void setPrompts(VexilloraPrompts* prompts);
    /// The palette the ticks on a scale of scale units give at size; see createTicksPalette.
    static Palette<unsigned int> createPalette(const std::vector<Tick>& ticks, int size, int scale = 256);

signals:
    /// The tick list changed.
    void ticksChanged(std::vector<ColorTicksBar::Tick> t);
    /// A tick was picked (its index in the list), or none (-1).
    void tickSelected(int index);

public slots:
    /// Recolours the current tick, opaque; emits ticksChanged. Without a current tick nothing happens.
    void currentColorChanged(QColor color);
    /// Clears the selection and the current tick and repaints.
    void selectAll();
    /// Same as selectAll.
    void selectNone();
    /// Same as selectAll.
    void selectInvert();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// The tick under (x, y) becomes the only selected and the current tick; without one, creates a
    /// tick there when create is set, else clears the current tick. Answers its list index or -1.
    int findTick(int x, int y, bool create);
    /// The cell under widget x.
    int cellAt(int x) const;
    /// The tick unit under widget x.
    int unitAt(int x) const;
    /// The pixel after the left margin where a tick at index stands.
    int pixelOf(int index) const;
    /// Paints the checkerboard and the tick markers and shows the picture.
    void drawTicks();
    void redraw();
    void clearPicks();

    QImage m_image; ///< RGBA8888, marginLeft + count × cellWidth + marginRight by height
    unsigned int m_background = 0xFF808080; ///< 0xAARRGGBB under the checkerboard
    int m_cellWidth; ///< pixels per cell, at least 1
    int m_marginLeft; ///< pixels before cell 0
    int m_marginRight; ///< pixels after the last cell
    int m_height; ///< pixels
    int m_count; ///< cells
    int m_scale; ///< tick units across the cells; tick indices lie in 0..scale
    int m_tickSize; ///< half width of a marker and pick radius, pixels
    std::set<int> m_selection; ///< list indices drawn with a black outline
    int m_currentTick = -1; ///< list index of the tick being edited; -1 none
    std::vector<Tick> m_ticks; ///< sorted by index
    bool m_dragging = false; ///< left button held since a press on the bar
    int m_paletteSize = 256; ///< entries getPalette asks for
    VexilloraPrompts* m_prompts = nullptr; ///< lent; null: Qt's own exec
};
