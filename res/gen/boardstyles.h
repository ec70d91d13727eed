// The look of each of the 25 board styles: materials of the squares and the frame, the scene
// around a perspective board and its decorations, and the resource names of its images.
#pragma once

#include <QString>
#include <vector>

#include "texture.h"

enum class Scene { Table, Island, Hills, Quarry, Workshop, Castle, Night, Kitchen, Silk, Savanna };

enum class Decoration {
    None,
    Rivets,
    Engraving,
    Paws,
    Shamrocks,
    Bolts,
    Shields,
    Pumpkins,
    Frosting,
    Lanterns,
    Tribal
};

struct BoardStyle {
    int index = 0;
    QString mainName;    // main image
    QString vName;       // rank digits companion
    QString gName;       // file letters companion
    bool inPack = true;  // false: compiled into the program (boards 0 and 7)
    Material light;
    Material dark;
    Material frame;
    QColor label;
    QString labelFont;
    Scene scene = Scene::Table;
    QColor sceneColour;
    Decoration decoration = Decoration::None;
};

class BoardStyles {
  public:
    static const std::vector<BoardStyle>& all();
};
