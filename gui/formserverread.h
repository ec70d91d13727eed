// The world top-ten viewer TFormServerRead ("World Top Ten"): one of the game's three world lists
// (1 the club series, 2 a list no build writes to, 3 the rated online games), the number of its
// entries, and the user's own entries under the passport's nick and city. Three selectors at the
// foot of the list picture switch between the lists; the choice holds for the run.
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>

#include "online/gamesboard.h"

class QLabel;

namespace chess {

class ColorButton;
struct Settings;

class TFormServerRead : public QDialog {
    Q_OBJECT

  public:
    static constexpr int ImageWidth = 630;
    static constexpr int ImageHeight = 450;
    static constexpr int RowPitch = 20;
    static constexpr int OwnRows = 4;

    TFormServerRead(GamesBoard& board, Settings& settings, QWidget* parent = nullptr);
    ~TFormServerRead() override;

    // The list shown (1, 2 or 3); it stays chosen for the rest of the run.
    static int selectedList;
    // The selector (1..3) under a point of the list picture, or 0.
    static int selectorAt(const QPoint& point);

    // Opens the passport window (modal); tests replace it.
    std::function<void()> openPassport;

    // Captions and the chosen list, as on show.
    void FormShow();
    // A click on the list picture: a selector other than the current list reads that list.
    void Image1Click(const QPoint& point);
    // "Passport": the passport window, then the user's own entries again.
    void Button2Click();
    // Shows the selectors' pictures again after one was pressed.
    void Timer1Timer();

    QLabel* image1() const { return image1_; }
    ColorButton* button1() const { return ok_; }
    ColorButton* button2() const { return passport_; }
    QTimer& timer1() { return timer1_; }
    const QList<MessageEntry>& entries() const { return entries_; }
    const QList<MessageEntry>& ownEntries() const { return own_; }
    std::optional<int> gameCount() const { return count_; }
    bool noConnect() const { return noConnect_; }
    int pending() const { return pending_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void load();
    void drawList();
    void setBusy(bool busy);

    GamesBoard& board_;
    Settings& settings_;
    QLabel* image1_;
    ColorButton* passport_;
    ColorButton* ok_;
    QTimer timer1_;
    QList<MessageEntry> entries_;
    QList<MessageEntry> own_;
    std::optional<int> count_;
    bool noConnect_ = false;
    int pressed_ = 0;  // the selector drawn pressed until Timer1 fires
    int loadNumber_ = 0;
    int pending_ = 0;
};

}  // namespace chess
