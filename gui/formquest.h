// The question dialog: game results, confirmations and the opponent's news, with one or two
// buttons and a picture. The caller sets the question kind, shows the dialog modally and reads
// the answer: 1 for the first button ("Ok" or "Yes"), 2 for the second ("To menu" or "No").
// Only the buttons close it; the close box and Escape do nothing while no answer is given.
//
// Kinds: 1 won, 2 lost, 18 drawn; 3 and 4 the top-ten outcome (score and place set by the
// caller); 5-7 leave the game, 8-10 leave to the menu (plain, counted lost, score lost);
// 11 three identical moves; 12 surrender?; 13 offer a draw?; 14 agree to a draw?;
// 15 the opponent surrendered; 16 and 17 the opponent agreed to or refused the draw;
// 19 your time is up; 20 the opponent's time is up.
#pragma once

#include <QDialog>

class QLabel;

namespace chess {

class ColorButton;
class GifAnimation;
class TZarLabel;

class TFormQuest : public QDialog {
    Q_OBJECT

  public:
    explicit TFormQuest(QWidget* parent = nullptr);
    ~TFormQuest() override;

    static bool isKnownKind(int kind);
    static bool hasTwoButtons(int kind);
    // The dialog's text for a kind in the current language, line breaks as LF CR.
    static QString questionText(int kind, int score = 0, int place = 0);
    // The picture of a kind and the frame its animation stops at (-1 when it loops).
    static QString pictureName(int kind);
    static int stopFrame(int kind);

    // Shows the dialog modally for `kind` and returns the answer; an unknown kind shows nothing
    // and answers 0.
    int ask(int kind);

    void setQuestionKind(int kind) { kind_ = kind; }
    int questionKind() const { return kind_; }
    // The score and the place shown by kinds 3 and 4.
    void setScore(int score, int place);
    int answer() const { return answer_; }

    // Everything the dialog does when it is shown: texts in the current language, fonts, theme
    // colours, the layout of the kind, the picture, the place over the main window, and a fresh
    // answer of 0.
    void prepare();

    ColorButton* button1() const { return button1_; }
    ColorButton* button2() const { return button2_; }
    QLabel* textLabel() const { return text_; }
    TZarLabel* largeLabel1() const { return large1_; }
    TZarLabel* largeLabel2() const { return large2_; }
    GifAnimation* picture() const { return picture_; }

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void layoutResult();
    void layoutTopTen();
    void layoutQuestion();
    void choose(int answer);

    int kind_ = 0;
    int answer_ = 0;
    int score_ = 0;
    int place_ = 0;
    GifAnimation* picture_;
    QLabel* text_;
    TZarLabel* large1_;
    TZarLabel* large2_;
    ColorButton* button1_;
    ColorButton* button2_;
};

}  // namespace chess
