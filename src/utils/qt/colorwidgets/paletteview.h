#pragma once

#include "model/palette.h"
#include "utils/rgbacolor.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class QImage;
class QMimeData;

/// Shows a palette as a grid of coloured cells and edits it: selection by mouse,
/// clipboard commands and colour dialogs. Owns the palette, the selection and the
/// default colour.
class PaletteView : public QLabel
{
    Q_OBJECT

public:
    /// Runs a colour dialog on the initial colour and returns the chosen colour, or an
    /// invalid QColor when the user rejected it.
    using ColorDialogHook = std::function<QColor(const QColor& initial)>;

    /// Shows palette in a grid; an invalid background becomes the widget's background-role colour.
    PaletteView(const Palette<unsigned int>& palette, int columns, int cellWidth, int cellHeight, int rowGap,
        int columnGap, int paddingTop, int paddingRight, int paddingBottom, int paddingLeft,
        const QColor& background);
    /// As above with an empty palette.
    PaletteView(int columns, int cellWidth, int cellHeight, int rowGap, int columnGap, int paddingTop,
        int paddingRight, int paddingBottom, int paddingLeft, const QColor& background);
    PaletteView(const PaletteView&) = delete;
    PaletteView& operator=(const PaletteView&) = delete;
    ~PaletteView() override;

    /// The palette shown; owned by the view.
    Palette<unsigned int>* getPalette();
    /// Copies palette in, renders and repaints; the selection stays.
    void setPalette(const Palette<unsigned int>& palette);
    /// The selected indices; owned by the view.
    std::set<int>* getSelection();
    /// The selected indices in ascending order.
    std::vector<int> getSelectionVector() const;
    /// The colour that fills entries freed by cutting or added by resizing; owned by the view.
    RGBAColor<unsigned int>* getDefaultColor();
    /// Copies color into the default colour.
    void setDefaultColor(const RGBAColor<unsigned int>& color);
    /// Whether cut, delete and paste keep the palette's length.
    bool getFixPaletteSize() const;
    /// Sets whether cut, delete and paste keep the palette's length.
    void setFixPaletteSize(bool fix);
    /// Stores the paste bound; a longer palette is cut to it and rendered.
    void setMaximumPaletteSize(int size);
    /// The single-colour clipboard format (0 "#%R%G%B", 1 "%R%G%B", else "(%r, %g, %b)").
    int getColorClipboardFormat() const;
    /// Sets the single-colour clipboard format.
    void setColorClipboardFormat(int format);
    /// Reads the four templates of the palette clipboard text.
    void getPaletteClipboardFormat(QString& header, QString& entry, QString& divider, QString& footer) const;
    /// Sets the four templates of the palette clipboard text.
    void setPaletteClipboardFormat(
        const QString& header, const QString& entry, const QString& divider, const QString& footer);
    /// The clipboard MIME type of palette data.
    static QString getMimeType();
    /// The rendered grid (RGBA8888); owned by the view.
    QImage* getImage();
    /// Stores the Shift and Control state that mouse presses use.
    void setModifierKeys(bool shift, bool control);
    /// Renders the palette, or 256 cells of the background-role colour when visible is false.
    void setPaletteVisible(bool visible);
    /// Renders palette into the image and shows it, the selection framed when selection is true;
    /// returns false when the image would be too large, and then shows the reason in its place
    /// with an empty image.
    bool drawPalette(const Palette<unsigned int>& palette, bool selection = true);
    /// Whether the image shows the current palette and layout; false while the reason for the
    /// missing picture is shown, when clicks select nothing.
    bool isLayoutShown() const;
    /// Sets the largest image drawn, in bytes (512 MiB unless set), and renders.
    void setMaximumImageBytes(std::int64_t bytes);

    /// Sets the background colour as given and renders.
    void setBackgroundColor(const QColor& color);
    /// Sets the cell size (at least 1 × 1); renders when redraw is true.
    void setCellSize(int width, int height, bool redraw);
    /// Sets the cells per row (at least 1); renders when redraw is true.
    void setColumns(int columns, bool redraw);
    /// Sets the border around the grid (not negative); renders when redraw is true.
    void setPadding(int top, int right, int bottom, int left, bool redraw);
    /// Sets the gaps between rows and columns (not negative); renders when redraw is true.
    void setSpacing(int rowGap, int columnGap, bool redraw);

    /// Replaces the live-preview QColorDialog of double-click and edit; empty: QColorDialog.
    void setColorDialogHook(ColorDialogHook hook);

signals:
    /// The palette's colours or length changed through the view.
    void paletteChanged();
    /// The selection changed through the view.
    void selectionChanged();
    /// An entry was double-clicked: its owner is asked to edit it (editEntry).
    void entryEditRequested(int index);

public slots:
    /// Resizes the palette, filling with the default colour, and renders.
    void setPaletteSize(size_t size);
    /// Sets every selected entry to color (opaque) as a live preview.
    void currentColorChanged(QColor color);
    /// Removes the selected entries, first copying them when copy2clipboard is true.
    bool cut_remove(bool copy2clipboard);
    /// Copies the selected entries to the clipboard and removes them.
    bool cut_remove();
    /// Copies the selected entries to the clipboard and sets them to the default colour.
    bool cut_toBackground();
    /// Puts the selected entries (or the whole palette) on the clipboard.
    bool copy();
    /// Inserts the clipboard's colour after, or its palette in place of, each selected entry.
    bool paste();
    /// Overwrites the selected entries with the clipboard's colour or palette.
    bool replace();
    /// Removes the selected entries without touching the clipboard.
    bool deleteA();
    /// Edits the selected entries in a colour dialog.
    bool edit();
    /// Edits entry index alone in a colour dialog; false when the palette has no such entry.
    bool editEntry(int index);
    /// Selects every entry.
    void selectAll();
    /// Clears the selection.
    void selectNone();
    /// Selects exactly the entries that were not selected.
    void selectInvert();
    /// Replaces the selection, renders and repaints; no signal.
    void setSelected(std::set<int> selected);

protected:
    /// Left press on an entry: plain, Shift-range or Control-toggle selection.
    void mousePressEvent(QMouseEvent* event) override;
    /// Left double-click on an entry: asks for its edit through entryEditRequested.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void init(int columns, int cellWidth, int cellHeight, int rowGap, int columnGap, int paddingTop,
        int paddingRight, int paddingBottom, int paddingLeft, const QColor& background);
    void render();
    void renderAndRepaint();
    void showTooLarge(std::int64_t colors);
    int entryAt(int x, int y) const;
    bool isInPalette(int index) const;
    QColor runColorDialog(const QColor& initial);
    /// Sets entries to a colour chosen in the dialog, which starts from entry shown; a rejected
    /// dialog brings back the palette as before its live preview.
    bool editEntries(const std::set<int>& entries, int shown);
    const QMimeData* clipboardData() const;

    QImage* m_image = nullptr; ///< the rendered grid, owned; never null
    Palette<unsigned int> m_palette; ///< the palette shown and edited
    int m_columns = 1; ///< cells per row, at least 1
    int m_rowGap = 0; ///< pixels between two rows of cells
    int m_columnGap = 0; ///< pixels between two columns of cells
    int m_cellWidth = 1; ///< pixels, at least 1
    int m_cellHeight = 1; ///< pixels, at least 1
    int m_paddingTop = 0; ///< pixels above the grid
    int m_paddingRight = 0; ///< pixels right of the grid
    int m_paddingBottom = 0; ///< pixels below the grid
    int m_paddingLeft = 0; ///< pixels left of the grid
    std::set<int> m_selection; ///< selected indices; may hold indices outside the palette
    int m_anchor = -1; ///< start of Shift ranges; -1 if none
    bool m_shiftHeld = false; ///< Shift state fed by the owner
    bool m_controlHeld = false; ///< Control state fed by the owner
    bool m_fixPaletteSize = false; ///< cut, delete and paste keep the length
    RGBAColor<unsigned int> m_defaultColor { 0, 0, 0,
        65535 }; ///< fills freed or added entries, 16-bit channels
    QColor m_background; ///< fills the image behind and between the cells
    QString m_clipboardHeader; ///< palette text template before the entries
    QString m_clipboardEntry; ///< palette text template of one entry
    QString m_clipboardDivider; ///< palette text template between two entries
    QString m_clipboardFooter; ///< palette text template after the entries
    int m_colorClipboardFormat = 0; ///< text form of one copied colour
    int m_maximumPaletteSize = 1024; ///< longest palette that paste produces (entries)
    ColorDialogHook m_colorDialogHook; ///< replaces the QColorDialog when set
    bool m_layoutShown = true; ///< the last rendering of the palette fitted the image limits
    std::int64_t m_maxImageBytes = 0; ///< largest image drawn, in bytes
};
