// The menu screen: the drawn room and the animated buttons and decorations that stand in it.
// The room is drawn around the places the buttons take, so each button looks like a thing in
// the room (the door, the gear on its rug, the two computers, the cup safe, the two players,
// the rose, the chest) and the room shows nothing that a button would cover.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "uiart.h"

struct RoomPlace {
    QString resource;
    int x, y;         // top-left in the 900 x 600 window
    int restFrame;    // the frame the menu shows while the pointer is away
    int raisedFrame;  // the frame a hovered button stops at (the rest frame for decorations)
};

// The picture buttons of the menu screen, 48 x 48 each.
struct IconPlace {
    QString resource;
    int x, y;
};

class MenuRoom {
  public:
    static QImage background();
    static std::vector<Animation> animations();
    static const std::vector<RoomPlace>& places();
    static const std::vector<IconPlace>& icons();
};
