// The statistics window: the world statistics of the game in a two-column grid, and the
// "I like this game!" vote, sent at most once per installation.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace chess {

class OnlineSession;

class TFStat : public QDialog {
    Q_OBJECT

  public:
    TFStat(OnlineSession& online, QWidget* parent = nullptr);

    // The settings the like reads and writes: whether this installation liked the game already,
    // the top-ten nick, and what to do once the like was counted (set the mark, keep the nick,
    // save the settings).
    std::function<bool()> alreadyLiked = [] { return false; };
    std::function<QString()> topTenNick = [] { return QStringLiteral("Incognito"); };
    std::function<void(const QString& nick)> likeCounted = [](const QString&) {};
    // Asks for a nick (caption "Nick", current as default); nothing when the user cancels.
    std::function<std::optional<QString>(const QString& current)> askNick;

    // Empties the values and reads the statistics again.
    void FormShow();
    // "I like this game!"
    void Button2Click();

    QTableWidget* grid() const { return grid_; }
    QPushButton* likeButton() const { return like_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void setBusy(bool busy);

    OnlineSession& online_;
    QLabel* header_;
    QLabel* note_;
    QTableWidget* grid_;
    QPushButton* like_;
    QPushButton* close_;
    bool liked_ = false;
    int pending_ = 0;
};

}  // namespace chess
