#pragma once

class QBoxLayout;
class QDialog;
class QDialogButtonBox;

/// Appends centred OK and Cancel buttons to layout that accept and reject dialog; answers the box
/// (owned by dialog).
QDialogButtonBox* addOkCancelButtons(QDialog* dialog, QBoxLayout* layout);
