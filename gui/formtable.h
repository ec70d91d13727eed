// The club window TFormTable ("The members of club"): the five local club members, from which a
// rated game against the computer starts. A member's row opens the welcome dialog for the
// password, "New player" opens it for a new member, "?" shows the member's results. The window
// closes itself once the welcome dialog confirmed.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

namespace chess {

class ClubTable;
class ColorButton;

class TFormTable : public QDialog {
    Q_OBJECT

  public:
    explicit TFormTable(const ClubTable& club, QWidget* parent = nullptr);
    ~TFormTable() override;

    // Opens the welcome dialog for a mode (1-5 a member, 6 a new member); the user's name when
    // it confirmed.
    std::function<std::optional<QString>(int mode)> confirmMember;
    // Shows the results page of a club slot.
    std::function<void(int slot)> showResults;
    // The online account: when it is logged in, row 5 shows its nick and starts the rated online
    // game through `onlineGame` (which returns whether the game may start). Without the online
    // part row 5 is a local member.
    std::function<bool()> loggedIn;
    std::function<QString()> accountNick;
    std::function<bool()> onlineGame;
    std::function<void()> onlineResults;

    // Captions and row states as on show.
    void FormShow();
    // Shows the window modally; true when a game was confirmed.
    bool run();
    bool confirmed() const { return confirmed_; }
    // The mode of the confirmed game (1-6, or 10 for the online game) and the user's name.
    int chosenMode() const { return mode_; }
    QString userName() const { return userName_; }

    void rowClick(int row);   // CButton1Click .. CButton5Click
    void infoClick(int row);  // CButtonAClick .. CButtonEClick
    void CButtonXClick();     // "New player"
    void CButtonYClick();     // "Cancel"

    ColorButton* rowButton(int row) const { return rows_[row - 1]; }
    ColorButton* infoButton(int row) const { return infos_[row - 1]; }
    ColorButton* newPlayerButton() const { return newPlayer_; }
    ColorButton* cancelButton() const { return cancel_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool online() const { return loggedIn && loggedIn(); }
    void choose(int mode);

    const ClubTable& club_;
    std::array<ColorButton*, 5> rows_{};
    std::array<ColorButton*, 5> infos_{};
    ColorButton* newPlayer_;
    ColorButton* cancel_;
    bool confirmed_ = false;
    int mode_ = 0;
    QString userName_;
};

}  // namespace chess
