#pragma once

#include "utils/colorspace.h"

#include <QComboBox>
#include <QString>

#include <array>

class QCombinedSliderSpin;

/// A combo box of the colour spaces in ColorSpaceType order, so that its index is the space.
class ColorSpaceComboBox : public QComboBox
{
    Q_OBJECT

public:
    /// The list filled from colorSpaceTable, RGB chosen.
    explicit ColorSpaceComboBox(QWidget* parent = nullptr);

    /// The chosen space; RGB when none is chosen.
    ColorSpaceType colorSpace() const;

    /// The space of a combo index, RGB for an index outside the list.
    static ColorSpaceType fromIndex(int index);
    /// Labels the four controls with the component names of space followed by suffix; the fourth
    /// is enabled only when the space names it and is otherwise left with an empty label.
    static void labelComponents(
        const std::array<QCombinedSliderSpin*, 4>& controls, ColorSpaceType space, const QString& suffix);
};
