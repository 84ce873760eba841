// Macro recording.
#include "app/vexilloramainwindow.h"

#include "macros/vexilloramacroaction.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>

// Records a step only while recording is on; otherwise the call does nothing, so commands may log
// without checking. The new action is handed to the macro system.
void VexilloraMainWindow::logMacroAction(const QString& name, const QString& parameter, QString question)
{
    if (m_macroRecording)
        m_macroSystem.addMacroAction(new VexilloraMacroAction(this, name, parameter, std::move(question)));
}

void VexilloraMainWindow::macroRecord()
{
    // Each call adds another record indicator to the status bar; nothing in these handlers removes
    // it.
    m_macroRecording = true;
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(QImage(QStringLiteral(":res/images/record16x16.png"))));
    statusBar()->addWidget(label, 0);
    statusBar()->repaint();
}

// Recorded steps are kept only; running, stopping and editing macros are not offered.
void VexilloraMainWindow::macroRun() { }
void VexilloraMainWindow::macroStop() { }
void VexilloraMainWindow::macroEdit() { }
