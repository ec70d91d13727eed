// The chat window TFormChat ("Zar Games Chat"): the last ten messages of the chat every game of
// the service shares, drawn into one picture, and the line that sends a new one under the
// passport's identity. After a message has gone the edit stays disabled until Timer1 fires, so
// nobody can post more than one message every 15 seconds from here.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QTimer>
#include <functional>

#include "online/gamesboard.h"

class QLabel;
class QLineEdit;

namespace chess {

class ColorButton;
struct Settings;

class TFormChat : public QDialog {
    Q_OBJECT

  public:
    static constexpr int RowHeight = 50;
    static constexpr int Rows = 10;
    static constexpr int FloodIntervalMs = 15000;

    TFormChat(GamesBoard& board, Settings& settings, QWidget* parent = nullptr);
    ~TFormChat() override;

    // Opens the passport window (modal); tests replace it.
    std::function<void()> openPassport;
    // Shows a message in the program's message window.
    std::function<void(const QString&)> message = [](const QString&) {};
    // The clock the stamp is taken from.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Captions, the edit's state and the list, as on show.
    void FormShow();
    // Reads the list again and redraws it.
    void reloadList();
    // Send (Button3, or Enter in the edit).
    void Button3Click();
    // "Passport": the passport window, then the edit's state again.
    void Button2Click();
    // Every 15 seconds: the edit may speak again when the passport allows it.
    void Timer1Timer();

    QLineEdit* edit1() const { return edit1_; }
    ColorButton* button1() const { return close_; }
    ColorButton* button2() const { return passport_; }
    ColorButton* button3() const { return send_; }
    QTimer& timer1() { return timer1_; }
    QLabel* image1() const { return image1_; }
    // What the list shows: the entries read last, or "No Connect" when the read failed.
    const QList<MessageEntry>& entries() const { return entries_; }
    bool noConnect() const { return noConnect_; }
    int pending() const { return pending_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    BoardIdentity identity() const;
    void updateEdit();
    void setBusy(bool busy);
    void drawList();

    GamesBoard& board_;
    Settings& settings_;
    QLabel* image1_;
    QLineEdit* edit1_;
    ColorButton* send_;
    ColorButton* passport_;
    ColorButton* close_;
    QTimer timer1_;
    QList<MessageEntry> entries_;
    bool noConnect_ = false;
    // A message went out and Timer1 has not fired since.
    bool waitingForTimer_ = false;
    int pending_ = 0;
};

}  // namespace chess
