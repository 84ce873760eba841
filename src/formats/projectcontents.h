#pragma once
// What a project file holds besides its image.

#include "model/palette.h"

#include <QString>

#include <set>

/// The main window's state as a project file stores it, without the image.
struct ProjectContents {
    int collectionIndex = -1; ///< index of the palette in the built-in collection; -1 none
    Palette<unsigned int> palette; ///< current palette with name, file and comment attributes
    QString paletteFileName; ///< full path of the palette's file; "" none
    bool paletteModified = false; ///< the palette differs from its file
    bool fixPaletteSize = false; ///< the palette view's fix-palette-size flag
    unsigned int defaultColor = 0; ///< palette view's default colour as 0xRRGGBB, 8 bits a channel
    QString imageFileName; ///< full path of the image's file; "" none
    bool imageModified = false; ///< the image differs from its file
    std::set<int> selection; ///< selected palette indices
};
