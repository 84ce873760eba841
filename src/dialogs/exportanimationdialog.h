#pragma once

#include <QDialog>

class QSpinBox;

/// Asks for the index range and the frame rate of an animation export; remembers them in the
/// settings store.
class ExportAnimationDialog : public QDialog
{
    Q_OBJECT

public:
    /// Builds the dialog: start in 0..255, end in 0..end, framesPerSecond in 1..60, then the
    /// stored values over them.
    ExportAnimationDialog(QWidget* parent, int start, int end, int framesPerSecond);

    /// First index of the rotated range.
    int getStartIndex() const;
    /// Last index of the rotated range.
    int getEndIndex() const;
    /// Frames a second, at least 1.
    int getFramesPerSecond() const;

    /// Sets the boxes from the stored values when there are any; each is clamped to its box, and a
    /// value that is no number leaves all three as they are.
    void readSettings();
    /// Stores the three values.
    void writeSettings() const;

private:
    QSpinBox* m_startSpin; ///< owned by the dialog
    QSpinBox* m_endSpin; ///< owned by the dialog
    QSpinBox* m_framesPerSecondSpin; ///< owned by the dialog
};
