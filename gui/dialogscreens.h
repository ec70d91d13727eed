// The program's dialogs built in a chosen state without being shown, for the screenshot program:
// each is laid out in the current language and theme with its picture on a fixed frame, ready for
// QWidget::grab().
#pragma once

#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace chess {

class TFormAbout;
class TFormDamka;
class TFormInfo;
class TFormLink;
class TFormQuest;

// Every question kind, in order.
std::vector<int> questionKinds();

// Question dialog of `kind`; kinds 3 and 4 show score 12 and place 3.
std::unique_ptr<TFormQuest> makeQuestForScreenshot(int kind, QWidget* parent = nullptr);
// Message window with the first `lines` (1-3) of: "Can`t find " and a pack's name, "The file is
// incorrect or is absent: " and a record file's name, and a link.
std::unique_ptr<TFormLink> makeLinkForScreenshot(int lines = 3, QWidget* parent = nullptr);
// Records window of `kind` (1-4) over sample tables: a full top ten, a club member with a
// running series, and a few network and engine pairings.
std::unique_ptr<TFormInfo> makeInfoForScreenshot(int kind, QWidget* parent = nullptr);
// Promotion window for a piece set and the top side's colour (2: the bottom side is White). The
// upright sets need the ZarChess01 pack registered.
std::unique_ptr<TFormDamka> makeDamkaForScreenshot(int pieceSet, int topSideColour = 2,
                                                   QWidget* parent = nullptr);
// The About window (0) or the Dedication window (1) with the fader's first line shown in full.
std::unique_ptr<TFormAbout> makeAboutForScreenshot(int kind, QWidget* parent = nullptr);

}  // namespace chess
