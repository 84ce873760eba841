#pragma once

#include "model/vximage.h"
#include "utils/qt/widgets/dialogsettingsio.h"

#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

class GenImageWidget;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QSqlDatabase;
class QTextStream;
class VexilloraPrompts;

/// Base of the generator dialogs: the size, mode and stretch of the image to create, their settings
/// lines, and the image itself, rendered off-screen from the generator's view when accepted.
///
/// A subclass constructor creates its view and its controls, hands both to buildLayout and calls
/// restoreLastSettings on the store last.
class GenImageDialog : public QDialog, public DialogSettingsIO::DialogSettingsIOParent
{
    Q_OBJECT

public:
    /// A dialog titled title, without the context-help button.
    GenImageDialog(QWidget* parent, const QString& title);

    /// The image mode the mode combo stands for.
    VXImage::ImageMode getImageMode() const;
    /// The generator's picture at the chosen size and mode (owned by the caller); null when the view
    /// cannot render it, and the view's renderFailure() says why.
    VXImage* createImage();
    /// Runs the settings store's boxes and file dialogs through prompts (lent).
    void setPrompts(VexilloraPrompts* prompts);
    /// The generator's view.
    GenImageWidget* view() const { return m_view; }

public slots:
    /// Applies the settings store's first entry again.
    virtual void reset();
    /// Enables the stretch box for continuous images only.
    void updateImageControls(int v);

protected:
    /// A new widget with the size, mode and stretch controls.
    QWidget* createImageControls();
    /// Lays the dialog out: settings store (db, presetCount), the view (320 x 320 at least, taking the
    /// keyboard on click) beside controls, the image controls, Reset/OK/Cancel; fixes the size.
    void buildLayout(QSqlDatabase* db, int presetCount, GenImageWidget* view, QWidget* controls);
    /// Writes the "xsize", "ysize", "mode" and "stretch" lines.
    void writeImageSettings(QTextStream& out) const;
    /// Sets the image controls from the pairs: sizes clamped, modes 1, 2 and 4 taken, others ignored;
    /// false, changing nothing, at a value that is no number.
    bool readImageSettings(const std::vector<std::pair<QString, QString>>& pairs);

private:
    GenImageWidget* m_view = nullptr; ///< owned through Qt's parent chain
    QSpinBox* m_width = nullptr; ///< pixels, 8..10000
    QSpinBox* m_height = nullptr; ///< pixels, 8..10000
    QCheckBox* m_stretch = nullptr;
    QComboBox* m_mode = nullptr; ///< "Indexed", "Continuous", "RGB"
};
