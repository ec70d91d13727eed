// The series submission TFormServerWrite ("World Top Ten"): after a club member completed a
// series of ten games, the series score can go to the game's first world list under the
// passport's identity, once per opening of the window; the place it took is drawn.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "online/gamesboard.h"

class QLabel;

namespace chess {

class ColorButton;
struct Settings;

class TFormServerWrite : public QDialog {
    Q_OBJECT

  public:
    TFormServerWrite(GamesBoard& board, Settings& settings, int seriesScore,
                     QWidget* parent = nullptr);
    ~TFormServerWrite() override;

    // Whether the window was shown before in this run: the first showing with the nick still
    // "Incognito" opens the passport first.
    static bool shownBefore;

    // Opens the passport window (modal); tests replace it.
    std::function<void()> openPassport;
    // Shows a message in the program's message window.
    std::function<void(const QString&)> message = [](const QString&) {};

    // The passport first when it is the first showing and the nick is "Incognito", then the
    // window, modally.
    int run();

    // Captions, the passport and whether "Send" may be pressed.
    void FormShow();
    // "Send": the series score to the first world list.
    void Button1Click();
    // "Passport": the passport window, then the passport drawn again.
    void Button2Click();

    ColorButton* button1() const { return send_; }
    ColorButton* button2() const { return passport_; }
    ColorButton* button3() const { return close_; }
    int seriesScore() const { return score_; }
    std::optional<int> place() const { return place_; }
    QLabel* placeLabel() const { return values_[4]; }
    int pending() const { return pending_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    BoardIdentity identity() const;
    void drawPassport();
    void updateSend();
    void setBusy(bool busy);

    GamesBoard& board_;
    Settings& settings_;
    int score_;
    std::optional<int> place_;
    bool sent_ = false;
    int pending_ = 0;
    QLabel* header_;
    QLabel* labels_[5];
    QLabel* values_[5];
    QLabel* flag_;
    ColorButton* send_;
    ColorButton* passport_;
    ColorButton* close_;
};

}  // namespace chess
