// The game screen: the board and the material panel with the turn hand, the two player
// figures, the names, clocks and think-time labels, the search's progress bar, the move list,
// the chat box and the game buttons, laid out from the board style's picture size.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QWidget>
#include <array>

#include "artstore.h"
#include "boardview.h"
#include "colorbutton.h"
#include "gifanimation.h"
#include "materialpanel.h"
#include "zarlabel.h"

namespace chess {

class GameScreen : public QWidget {
    Q_OBJECT

  public:
    explicit GameScreen(ArtStore& art, QWidget* parent = nullptr);

    // Lays out every control for the art's board style; the board and the panel are redrawn.
    void layoutForStyle();
    void setTheme(int theme);
    void setTitle(const QImage& title);
    // The two player figures of a figure colour scheme (0-3); the current frames are kept.
    void setFigureScheme(int scheme);
    // The figures at rest, or cheering: 1 the opponent's side, 2 the user's, 3 neither.
    void animateResult(int result);
    // Points the hand at the side to move (1 the opponent, 2 the user) or hides it.
    void showTurnHand(bool visible, int sideToMove);
    // A label's text, in the largest font up to the label's own that fits its width.
    void setCaption(TZarLabel* label, const QString& caption);
    // Captions of the six buttons in the current language.
    void applyLanguage();

    // The part of the window's background behind a rectangle of the screen.
    QImage backgroundAt(const QRect& area) const { return background_.copy(area); }

    BoardView* board() const { return board_; }
    MaterialPanel* materialPanel() const { return material_; }
    TZarLabel* nameLabel() const { return name_; }
    TZarLabel* scoreLabel() const { return score_; }
    TZarLabel* timeLabel() const { return time_; }
    TZarLabel* messageLabel() const { return message_; }
    // The name of the opening the moves follow.
    TZarLabel* openingLabel() const { return opening_; }
    QProgressBar* progressBar() const { return progress_; }
    QListWidget* moveList() const { return moves_; }
    QListWidget* chatList() const { return chat_; }
    QLineEdit* chatInput() const { return chatInput_; }
    GifAnimation* hand() const { return hand_; }
    GifAnimation* figure(int i) const { return figures_[i]; }
    // CButton1 .. CButton6: score, resign, draw, save, setup, to menu; 7 takes a move back.
    ColorButton* button(int i) const { return buttons_[i - 1]; }
    ColorButton* takeBackButton() const { return buttons_[6]; }

    // Keyboard play and screen readers: the box a move is typed into, and the line that says the
    // last half-move in words.
    QLineEdit* moveBox() const { return moveBox_; }
    QLabel* lastMoveLabel() const { return lastMove_; }
    // Shows the last move in words and tells a screen reader about it.
    void announce(const QString& spoken);
    // Every control's accessible name in the current language.
    void applyAccessibleNames();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TZarLabel* makeLabel(int pixelSize);
    void applyLabelFonts();
    void fitButtonFonts();
    void fitLabel(TZarLabel* label);

    ArtStore& art_;
    int theme_ = 0;
    QImage background_;
    QImage title_;
    QRect titleRect_;
    QRect frameRect_;  // the frame picture around the move list and the chat box
    BoardView* board_;
    MaterialPanel* material_;
    GifAnimation* hand_;
    std::array<GifAnimation*, 2> figures_;
    TZarLabel* name_;
    QWidget* panel1_;
    TZarLabel* score_;
    TZarLabel* time_;
    TZarLabel* message_;
    TZarLabel* opening_;
    QProgressBar* progress_;
    QListWidget* moves_;
    QListWidget* chat_;
    QLineEdit* chatInput_;
    std::array<ColorButton*, 7> buttons_;
    QPoint handBase_;
    QLineEdit* moveBox_;
    QLabel* lastMove_;
    QString spoken_;
};

}  // namespace chess
