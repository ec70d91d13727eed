// The tournament's own account window: the nick, city, e-mail, country and sex a player registers
// with, and the private key made for the player. "Create" writes the registration file first and
// then registers the player with the service.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chess {

class TournamentClient;

class TFAcCreate : public QDialog {
    Q_OBJECT

  public:
    explicit TFAcCreate(TournamentClient& tour, QWidget* parent = nullptr);

    // Shows a message in the program's message window (tests replace it).
    std::function<void(const QString&)> message;

    // The captions, the lists and the fields: a fresh key for an unregistered player, the
    // stored record (every control disabled) for a registered one.
    void FormShow();
    void Button2Click();  // "Create"

    // 30 characters, each drawn from the 62 letters and digits.
    static QString makeKey();
    // The text check's answers for nick, city and e-mail (1 bad, 2 Cyrillic, 3 good).
    std::array<int, 3> lampAnswers() const;
    bool busy() const { return busy_; }

    QLineEdit* Edit1 = nullptr;      // nick
    QLineEdit* Edit2 = nullptr;      // city
    QLineEdit* Edit3 = nullptr;      // e-mail
    QLineEdit* Edit4 = nullptr;      // key (read-only)
    QComboBox* ComboBox1 = nullptr;  // continent
    QComboBox* ComboBox2 = nullptr;  // country
    QComboBox* ComboBox3 = nullptr;  // sex
    QPushButton* Button2 = nullptr;  // "Create"

    // While the registration is out the window stays open: its answer comes back here.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void updateLamps();
    void fillCountries(int continent, int index);
    void setFieldsEnabled(bool enabled);

    TournamentClient& tour_;
    bool busy_ = false;
    QLabel* labels_[7] = {};
    QLabel* lamps_[3] = {};
};

}  // namespace chess
