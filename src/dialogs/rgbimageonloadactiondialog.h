#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;

/// Asks what to do with a true-colour image just loaded: keep it or convert it, and whether
/// that choice becomes the default.
class RGBImageOnLoadActionDialog : public QDialog
{
    Q_OBJECT

public:
    /// The ten action names in code order (0 "Ask..." to 9), translated.
    static std::vector<QString> getActionNames();

    /// Builds the dialog with "Nothing (keep as RGB)" chosen and "Set as default" unchecked.
    explicit RGBImageOnLoadActionDialog(QWidget* parent);

    /// The chosen action code, 1 to 9.
    int getAction() const;
    /// Whether the choice is to become the stored default.
    bool storeAsDefault() const;

private:
    QComboBox* m_actionCombo; ///< actions 1 to 9; owned by the dialog
    QCheckBox* m_defaultCheck; ///< "Set as default"; owned by the dialog
};
