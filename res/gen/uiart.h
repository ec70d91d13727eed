// The program's window art: the menu room and its animated buttons, the question and records
// dialog pictures, icons, lamps, stars, faces, flags, the drag cursor, title images and the
// two theme backgrounds.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

struct Animation {
    QString name;
    std::vector<QImage> frames;
    int delay = 10;  // hundredths of a second
};

class UiArt {
  public:
    static std::vector<Animation> animations();
    // Still pictures by resource name (PNG).
    static std::vector<std::pair<QString, QImage>> icons();
    // Large pictures: the menu room, the splash logo, the title images (PNG) and the two theme
    // backgrounds (JPEG, names starting with "Fon").
    static std::vector<std::pair<QString, QImage>> pictures();
    // Country flags, 14 x 12, by lower-case ISO code, from the famfamfam set.
    static std::vector<std::pair<QString, QImage>> flags(const QString& folder);
    // The program's icon (the logo) drawn at size x size pixels, for the desktop's icon theme.
    static QImage programIcon(int size);

  private:
    static void drawLogo(QPainter& p);
};
