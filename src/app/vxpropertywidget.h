#pragma once

#include "model/palette.h"

#include <QWidget>

class QtTreePropertyBrowser;
class QtVariantEditorFactory;
class QtVariantProperty;
class QtVariantPropertyManager;
class VexilloraMainWindow;
class VXImage;

/// Read-only facts of the current palette and image in a property tree.
class VXPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    /// Builds the tree with a browser of the given fixed width; window is not used.
    VXPropertyWidget(VexilloraMainWindow* window, int width);
    /// Deletes the manager and the factory.
    ~VXPropertyWidget() override;

    /// Writes the palette's name, comment and size, the name of the file the palette is saved to
    /// (paletteFileName, a path; "" none), and the image's file, height, width and mode.
    void updateValues(const Palette<unsigned int>& palette, const QString& paletteFileName,
        const VXImage* image, const QString& imageFileName);
    /// The visible tree; created without parent, owned by whoever lays it out.
    QtTreePropertyBrowser* getBrowser() const { return m_browser; }

private:
    QtVariantProperty* addRow(QtVariantProperty* parent, const QString& name);

    QtVariantPropertyManager* m_manager; ///< owned
    QtVariantEditorFactory* m_factory; ///< owned
    QtTreePropertyBrowser* m_browser; ///< owned by the layout it is put into
    QtVariantProperty* m_paletteName; ///< owned by the manager
    QtVariantProperty* m_paletteComment; ///< owned by the manager
    QtVariantProperty* m_paletteFile; ///< owned by the manager
    QtVariantProperty* m_paletteSize; ///< owned by the manager
    QtVariantProperty* m_imageFile; ///< owned by the manager
    QtVariantProperty* m_imageHeight; ///< owned by the manager
    QtVariantProperty* m_imageWidth; ///< owned by the manager
    QtVariantProperty* m_imageMode; ///< owned by the manager
};
