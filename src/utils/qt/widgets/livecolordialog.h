#pragma once

#include <QColor>

#include <functional>

class QWidget;
class VexilloraPrompts;

/// Runs a modal colour dialog on initial, parented to parent, through prompts (lent; null: Qt's own
/// exec). preview receives every colour the user points at; answers the colour accepted, or an
/// invalid QColor when the dialog was rejected.
QColor execLiveColorDialog(QWidget* parent, const QColor& initial, VexilloraPrompts* prompts,
    const std::function<void(const QColor&)>& preview);
