// The account window: six tabs (my account, my results, the top ten, Zars, about me, the
// chairman). Every request runs in the background; while one is out the window shows it is busy
// and its controls take no input.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "online/servicerecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace chess {

class GifAnimation;
class OnlineSession;

class TFAcc1 : public QDialog {
    Q_OBJECT

  public:
    TFAcc1(OnlineSession& online, QWidget* parent = nullptr);

    // The folder whose parent holds the local user file.
    QString programFolder;
    // "Play global rating" may be ticked only when opened from the club window's fifth row.
    bool ratedGameAllowed = false;
    // A game against the service is running: nothing on the first tab may change the account.
    bool gameRunning = false;
    // Shows a message in the program's message window (tests replace it).
    std::function<void(const QString&, const QString&)> message;
    // Asks a yes/no question; true for yes.
    std::function<bool(const QString&)> ask;
    // Opens a web page (the payment page).
    std::function<void(const QString&)> openPage;
    // Opens the profile window for the user.
    std::function<void()> openProfile;

    // FormCreate: the top ten, the user's record and profile, the chairman's.
    void FormCreate();
    void Button1Click();  // create an account
    void Button2Click();  // log in / out
    void Button3Click();  // save the login
    void Button4Click();  // delete the saved login
    void ButtonZarsAddMeClick();
    void ButtonZarsAddUsClick();
    void ButtonRef2Click();
    void ButtonRef3Click();
    void ButtonRef4Click();

    // Refills every text and control from the session, in the current language.
    void refresh();
    // The check answers of nick, city, password and e-mail (1 bad, 2 Cyrillic, 3 good).
    std::array<int, 4> lampAnswers() const;
    bool busy() const { return busy_ > 0; }

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* Edit1 = nullptr;      // nick
    QLineEdit* Edit2 = nullptr;      // password
    QLineEdit* Edit3 = nullptr;      // country (read-only)
    QLineEdit* Edit4 = nullptr;      // city
    QLineEdit* Edit5 = nullptr;      // e-mail
    QLineEdit* Edit6 = nullptr;      // registration date (read-only)
    QComboBox* ComboBox1 = nullptr;  // continent
    QComboBox* ComboBox2 = nullptr;  // country
    QComboBox* ComboBox3 = nullptr;  // sex
    QCheckBox* CheckBox1 = nullptr;  // hide password
    QCheckBox* CheckBox2 = nullptr;  // play global rating
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLineEdit* EditZarsAddUs = nullptr;
    QSpinBox* SpinZarsAddUs = nullptr;

    // While a request is out the window stays open: its answer comes back to this window.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* accountTab();
    QWidget* resultsTab();
    QWidget* topTenTab();
    QWidget* zarsTab();
    QWidget* profileTab(bool own);
    void begin();
    void end();
    void updateLamps();
    void fillCountries();
    void readAccountFields();
    void drawProfile(bool own);
    void loadChairman();

    OnlineSession& online_;
    int busy_ = 0;
    QTabWidget* tabs_ = nullptr;
    QLabel* lamps_[4] = {};
    QLabel* labels_[8] = {};
    QLabel* members_ = nullptr;
    GifAnimation* star_ = nullptr;
    QLabel* results_ = nullptr;
    QPushButton* ref2_ = nullptr;
    QLabel* topTitle_ = nullptr;
    QTableWidget* topTable_ = nullptr;
    QPushButton* ref3_ = nullptr;
    QLabel* balance_ = nullptr;
    QPushButton* addMe_ = nullptr;
    QPushButton* addUs_ = nullptr;
    QPushButton* ref4_ = nullptr;
    QLabel* zarsLabels_[2] = {};
    QLabel* profileText_[2] = {};
    QLabel* avatar_[2] = {};
    QImage avatarImage_[2];
    QString chairmanNick_;

  public:
    TInfo14 chairmanInfo;

  private:
    QPushButton* ava1_ = nullptr;
};

}  // namespace chess
