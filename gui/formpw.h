// The welcome dialog TFormPw ("Welcome!"): confirms who plays before a game starts. A club
// member types the password (modes 1-5), a new member a name and the password twice (mode 6),
// an engine game only asks the name (mode 8). A network game takes the name, the role, the
// host's address and the port, and starts the connection through the peer link; the dialog
// closes confirmed once the two programs have met.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace chess {

class ClubTable;
class ColorButton;
class PeerLink;
struct Settings;

class TFormPw : public QDialog {
    Q_OBJECT

  public:
    static constexpr int NameLength = 20;
    static constexpr int KeptNameLength = 10;

    TFormPw(ClubTable& club, Settings& settings, QWidget* parent = nullptr);
    ~TFormPw() override;

    // What the dialog is opened for: a club member (1-5), a new member (6), an engine game (8),
    // or, networked, a network game (6 tournament or 7 single). Sets every control as on show.
    void setup(int mode, bool networked);
    // The engine's name, the opponent of an engine game.
    void setEngineName(const QString& name) { engineName_ = name; }
    // The network side a network game connects through; without one the game cannot start.
    void setPeerLink(PeerLink* link) { link_ = link; }
    // Asks the service for this computer's public address; "My IP-addresses" shows it when it
    // comes (nothing set: the interfaces and 127.0.0.1 only).
    std::function<void(std::function<void(QString)>)> readPublicAddress;

    // Shows the dialog modally; true when it confirmed.
    bool run();
    bool confirmed() const { return confirmed_; }
    // The user's name (at most 10 characters), the opponent's name and, in a network game, the
    // role (1 the server, 2 the client).
    QString playerName() const { return playerName_; }
    QString opponentName() const { return opponentName_; }
    int netRole() const { return netRole_; }
    int mode() const { return mode_; }
    bool networked() const { return networked_; }

    // The handlers.
    void CButton1Click();  // "Ok"
    void CButton2Click();  // "Cancel"
    void CButton3Click();  // "My IP-addresses"
    void Timer1Timer();

    QLineEdit* edit1() const { return edit1_; }
    QLineEdit* edit2() const { return edit2_; }
    QLineEdit* edit3() const { return edit3_; }
    QRadioButton* serverButton() const { return server_; }
    QRadioButton* clientButton() const { return client_; }
    QGroupBox* radioGroup1() const { return group_; }
    ColorButton* okButton() const { return ok_; }
    ColorButton* cancelButton() const { return cancel_; }
    ColorButton* addressesButton() const { return ips_; }
    QLineEdit* editIp(int i) const { return ipEdits_[i - 1]; }  // 1..6
    QLabel* label4() const { return label4_; }
    QTimer& timer1() { return timer1_; }

    // The pure rules of the dialog.
    // A host address: exactly three dots, every part 1 to 3 characters (their values are not
    // looked at), no dot at the end.
    static bool isHostAddress(const QString& address);
    // Only digits and dots may stand in the host address edit.
    static bool isAddressText(const QString& text);
    // A port the network side can open: 1..65535 written in digits.
    static bool isPort(const QString& text, quint16* port = nullptr);
    // The six own-address edits: the interface addresses in order, then the public address
    // (when known), then "127.0.0.1"; an address for which no edit is left replaces the sixth.
    static std::array<QString, 6> ownAddresses(const QStringList& interfaces,
                                               const QString& publicAddress);
    // The IPv4 addresses of this computer's network interfaces, loopback left out, at most six.
    static QStringList interfaceAddresses();

  public slots:
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refuse(const QString& message, QLineEdit* focus);
    void roleChanged();
    void addressEdited(const QString& text);
    void applyTheme();
    void linkReady();

    ClubTable& club_;
    Settings& settings_;
    PeerLink* link_ = nullptr;
    int mode_ = 1;
    bool networked_ = false;
    bool confirmed_ = false;
    bool waiting_ = false;
    int netRole_ = 0;
    QString engineName_;
    QString playerName_;
    QString opponentName_;

    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label4_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QLineEdit* edit3_;
    QGroupBox* group_;
    QRadioButton* server_;
    QRadioButton* client_;
    ColorButton* ok_;
    ColorButton* cancel_;
    ColorButton* ips_;
    std::array<QLineEdit*, 6> ipEdits_{};
    QTimer timer1_;
};

}  // namespace chess
