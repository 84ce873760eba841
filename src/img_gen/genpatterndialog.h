#pragma once

#include "img_gen/genimagedialog.h"

#include <QStringList>

#include <set>

class PatternWidget;
class QComboBox;
class QDoubleSpinBox;

/// How a pattern dialog names and arranges its controls.
struct GenPatternDialogLook {
    QStringList methods; ///< method combo entries, by method index
    QString methodGroup; ///< title of the method's group box; "" puts the combo in the column itself
    QString offsetGroup; ///< title of the offset group box
    QString stepsGroup; ///< title of the steps group box
    std::set<int> methodsWithZ; ///< methods for which the z offset is enabled
};

/// Dialog of the generators with a method list, an offset (x, y, z) and steps (x, y): mirrors its
/// PatternWidget in a combo and spin boxes, pushes every change back and keeps them as settings.
class GenPatternDialog : public GenImageDialog
{
    Q_OBJECT

public:
    /// The dialog titled title around view (taken over), with settings id settingsId and presetCount
    /// predefined presets in db (lent).
    GenPatternDialog(QWidget* parent, const QString& title, const QString& settingsId, int presetCount,
        QSqlDatabase* db, PatternWidget* view, const GenPatternDialogLook& look);

    /// The id given to the constructor.
    QString getSettingsID() const override;
    /// "method", "xoff", "yoff", "zoff", "xadd", "yadd", then the image lines.
    QString getSettingsString() const override;
    /// Takes the generator's and the image keys (a method outside the list selects method 0); refuses
    /// the whole text, changing nothing, at a value that is no number.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

public slots:
    /// Switches the view's program; enables the z offset for the methods that use it.
    void setMethod(int index);
    /// Sends the offset spin boxes to the view (the argument is not used).
    void setOffset(double param);
    /// Sends the step spin boxes to the view (the argument is not used).
    void setAdd(double param);
    /// Shows the view's offsets in the spin boxes.
    void setOffsetParam(double xoff, double yoff, double zoff);
    /// Shows the view's steps in the spin boxes.
    void setSteps(double x, double y);

private:
    const QString m_settingsId;
    const std::set<int> m_methodsWithZ;
    PatternWidget* m_patternView; ///< owned through Qt's parent chain
    QComboBox* m_method = nullptr;
    QDoubleSpinBox* m_xOffset = nullptr; ///< -100..100
    QDoubleSpinBox* m_yOffset = nullptr; ///< -100..100
    QDoubleSpinBox* m_zOffset = nullptr; ///< -100..100
    QDoubleSpinBox* m_xStep = nullptr; ///< 0.1..100
    QDoubleSpinBox* m_yStep = nullptr; ///< 0.1..100
};
