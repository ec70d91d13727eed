// The promotion window: four picture buttons, knight, bishop, rook and queen of the bottom
// side's colour, left to right. It answers 1..4 and cannot be closed without a choice. Its size
// follows the piece set: small square buttons for the flat sets, tall ones for the upright sets.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <array>
#include <functional>

class QPushButton;

namespace chess {

class TFormDamka : public QDialog {
    Q_OBJECT

  public:
    // The picture of a piece of a set: (set, kind 1-6, white) -> image.
    using PictureSource = std::function<QImage(int, int, bool)>;

    explicit TFormDamka(QWidget* parent = nullptr);
    ~TFormDamka() override;

    // Shows the window modally for a piece set and the top side's colour (2: the bottom side is
    // White, 1: Black) and returns the choice, 1..4.
    int choose(int pieceSet, int topSideColour);

    void setPieceSet(int set) { pieceSet_ = set; }
    int pieceSet() const { return pieceSet_; }
    void setTopSideColour(int colour) { topSideColour_ = colour; }
    int topSideColour() const { return topSideColour_; }
    void setPictureSource(PictureSource source) { source_ = std::move(source); }

    int answer() const { return answer_; }
    bool chosen() const { return chosen_; }
    // The bottom side's piece code of an answer: 12 knight, 13 bishop, 14 rook, 15 queen.
    static int promotedPiece(int answer);

    // The show step: clears the choice, sizes the buttons for the piece set, puts the pictures on
    // them and places the window over the main window.
    void prepare();

    QPushButton* button(int index) const { return buttons_[index]; }

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Q, R, B, N (and the piece letters of the other languages) choose at once; the arrows move
    // between the four buttons and Enter or Space takes the one in focus (the queen at first).
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void pick(int answer);

    std::array<QPushButton*, 4> buttons_{};
    PictureSource source_;
    QPixmap background_;
    int backgroundTheme_ = -1;
    int pieceSet_ = 1;
    int topSideColour_ = 2;
    int answer_ = 0;
    bool chosen_ = false;
};

}  // namespace chess
