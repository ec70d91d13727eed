// Review sheets: every board with a position in each piece set that suits it, every piece
// set, icon and animation frame, so a person can look over all the art at once.
#pragma once

#include <QString>

class ContactSheet {
  public:
    // Reads the generated files under out and writes the sheets into folder.
    static void boards(const QString& out, const QString& folder);
    static void pictures(const QString& out, const QString& folder);
};
