// The online tournament window: the user's standing, the open tables of other players, the
// user's own addresses and port, and the two ways to a game: open a table and wait for a guest,
// or sit down at someone else's table. Once the two programs have greeted each other the window
// closes confirmed and the main window starts the tournament game.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "online/servicerecords.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace chess {

class PeerLink;
class TournamentClient;

class TFTour : public QDialog {
    Q_OBJECT

  public:
    static constexpr int TableCount = 10;

    TFTour(TournamentClient& tour, PeerLink& link, QWidget* parent = nullptr);
    ~TFTour() override;

    // Shows a message in the program's message window (tests replace it).
    std::function<void(const QString&)> message;
    // The IPv4 addresses of the local interfaces (tests give their own).
    std::function<QStringList()> interfaceAddresses;
    // The account window and the top ten, modal; the router help page in the browser.
    std::function<void()> openAccount;
    std::function<void()> openTop;
    std::function<void(const QString&)> openUrl;
    QString helpAddress;
    // The port the window starts with, and where a typed port goes.
    QString savedPort;
    std::function<void(const QString&)> portChanged;

    // The handlers.
    void FormShow();
    void ButtonNewClick();         // "Create table" / "Cancel"
    void ButtonTableClick(int k);  // sit at table k (1..10)
    void ButtonUpClick();          // "Refresh"
    void ButtonAcClick();
    void ButtonTopClick();
    void EditIPClick(int i);  // 1..6: advertise that address
    void Timer1Timer();
    void Image3Click();

    // What the window ended with: a game whose hellos were exchanged, the role it was played in
    // (1 host, 2 guest) and, for a guest, the rating the table showed.
    bool gameConfirmed() const { return confirmed_; }
    int netRole() const { return netRole_; }
    double tableRating() const { return tableRating_; }
    bool hosting() const { return hosting_; }
    bool busy() const { return pending_ > 0; }
    QString chosenAddress() const;
    const QList<TZarTable>& tables() const { return tables_; }

    QTableWidget* Grid = nullptr;
    QPushButton* ButtonNew = nullptr;
    std::array<QPushButton*, TableCount> ButtonT{};
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonAc = nullptr;
    QPushButton* ButtonTop = nullptr;
    QPushButton* ButtonClose = nullptr;
    QToolButton* Image3 = nullptr;
    std::array<QLineEdit*, 6> EditIP{};
    QLineEdit* EditPort = nullptr;
    QLabel* waitingLabel() const { return waiting_; }
    QTimer Timer1;

    // FormClose: runs once, whichever way the window closes.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillGrid();
    void fillTables();
    void listAddresses();
    void markChosenAddress();
    void setControlsEnabled(bool enabled);
    void stopWaiting();
    void linkReady();
    void begin();
    void end();
    // A reply handler that does nothing once the window is gone.
    template <typename F>
    auto guarded(F f) {
        return [self = QPointer<TFTour>(this), f](auto&&... args) {
            if (self) f(std::forward<decltype(args)>(args)...);
        };
    }

    TournamentClient& tour_;
    PeerLink& link_;
    QLabel* header_ = nullptr;
    QLabel* sitLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* youLabel_ = nullptr;
    QLabel* addressesLabel_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QLabel* waiting_ = nullptr;
    QList<TZarTable> tables_;
    int chosen_ = 0;  // 0..5
    int pending_ = 0;
    int netRole_ = 0;
    bool hosting_ = false;
    bool confirmed_ = false;
    bool closed_ = false;
    bool shown_ = false;
    double tableRating_ = 0;
};

}  // namespace chess
