/*
 * Implements a modal dialog that asks for a player's name and then either a club password (local
 * play) or a server address and port (network play). setup must be called before run. It resets
 * the state flags, fills the texts in the current language, and lays rows out from top to bottom,
 * adding the role group and address edits in network mode. run centres the window and, while exec
 * blocks, routes the peer link's onReady to linkReady. It returns whether the input was confirmed.
 * CButton1Click checks the input: local play is accepted at once, while network play starts
 * listening or connecting. It then waits, with Timer1Timer polling for a failed connection and
 * linkReady accepting when the link is ready.
 */
#include "formpw.h"

#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "game/peerlink.h"
#include "store/clubtable.h"
#include "store/memberpassword.h"
#include "store/settings.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

constexpr int Width = 460;
constexpr int Margin = 12;
constexpr int EditWidth = 260;
constexpr int RowHeight = 28;
constexpr int LabelHeight = 24;

// Password edits show "#" for every typed character.
class HashEchoStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        // Any other hint is left to the underlying style.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

TFormPw::TFormPw(ClubTable& club, Settings& settings, QWidget* parent)
    : QDialog(parent), club_(club), settings_(settings) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    const QFont labelFont = cellHeightFont(QString::fromLatin1(ComicFamily), 21);
    const QFont editFont = cellHeightFont(QString::fromLatin1(ArialFamily), 18);
    auto label = [&] {
        auto* l = new QLabel(this);
        l->setFont(labelFont);
        return l;
    };
    label1_ = label();
    label2_ = label();
    label3_ = label();
    label4_ = label();
    label4_->setWordWrap(true);
    label4_->setAlignment(Qt::AlignCenter);
    auto edit = [&](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFont(editFont);
        connect(e, &QLineEdit::returnPressed, this, &TFormPw::CButton1Click);
        return e;
    };
    edit1_ = edit("Edit1");
    edit2_ = edit("Edit2");
    edit3_ = edit("Edit3");
    // One style object serves both password edits. It is parented to the dialog so it lives as
    // long as they do.
    auto* hashes = new HashEchoStyle;
    hashes->setParent(this);
    edit2_->setStyle(hashes);
    edit3_->setStyle(hashes);
    connect(edit2_, &QLineEdit::textEdited, this, &TFormPw::addressEdited);

    group_ = new QGroupBox(this);
    group_->setFont(labelFont);
    server_ = new QRadioButton(group_);
    client_ = new QRadioButton(group_);
    server_->setFont(labelFont);
    client_->setFont(labelFont);
    server_->setChecked(true);
    connect(server_, &QRadioButton::toggled, this, &TFormPw::roleChanged);

    const QFont buttonFont = cellHeightFont(QString::fromLatin1(ComicFamily), 22);
    ok_ = new ColorButton(QStringLiteral("Ok"), this);
    cancel_ = new ColorButton(this);
    ips_ = new ColorButton(this);
    for (ColorButton* b : {ok_, cancel_, ips_}) b->setFont(buttonFont);
    connect(ok_, &QPushButton::clicked, this, &TFormPw::CButton1Click);
    connect(cancel_, &QPushButton::clicked, this, &TFormPw::CButton2Click);
    connect(ips_, &QPushButton::clicked, this, &TFormPw::CButton3Click);
    for (int i = 0; i < 6; ++i) {
        ipEdits_[i] = new QLineEdit(this);
        ipEdits_[i]->setObjectName(QStringLiteral("EditIP%1").arg(i + 1));
        ipEdits_[i]->setReadOnly(true);
        ipEdits_[i]->setFont(editFont);
    }
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &TFormPw::Timer1Timer);
}

TFormPw::~TFormPw() {
    // Clears the callback so the link never calls into a destroyed dialog.
    if (link_) link_->onReady = nullptr;
}

void TFormPw::applyTheme() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    for (QWidget* w : std::initializer_list<QWidget*>{label1_, label2_, label3_, label4_, group_,
                                                      server_, client_}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, themeColour(theme, 5));
        w->setPalette(p);
        setWidgetCharset(w, charset);
    }
    for (ColorButton* b : {ok_, cancel_, ips_}) {
        b->setThemeColours(theme);
        setWidgetCharset(b, charset);
    }
}

void TFormPw::setup(int mode, bool networked) {
    mode_ = mode;
    networked_ = networked;
    confirmed_ = false;
    waiting_ = false;
    netRole_ = 0;
    timer1_.stop();
    applyTheme();
    setWindowTitle(text(Word::Welcome));
    label1_->setText(text(Word::EnterYourName));
    label4_->clear();
    cancel_->setText(text(Word::Cancel));
    ips_->setText(text(Word::MyIpAddresses));
    edit1_->setMaxLength(NameLength);
    // A member is only possible locally, in modes 1 to 5, with a taken club slot. In that case the
    // name comes from the slot; otherwise it comes from the saved player name.
    const bool member = !networked && mode >= 1 && mode <= 5 && !club_.slot(mode).isFree();
    edit1_->setText(member ? club_.slot(mode).memberName : settings_.playerName);
    edit2_->clear();
    edit3_->clear();
    for (QLineEdit* e : ipEdits_) {
        e->clear();
        e->hide();
    }
    ok_->setEnabled(true);

    int y = Margin;
    // Each call places a widget at the current y and moves y down by its height plus 4. For
    // example, label1 sits at 12 and edit1 at 40, and after edit3 and the extra 6, y is 198.
    auto place = [&](QWidget* w, int height, int width = Width - 2 * Margin) {
        w->setGeometry(Margin, y, width, height);
        y += height + 4;
    };
    place(label1_, LabelHeight);
    place(edit1_, RowHeight, EditWidth);
    place(label2_, LabelHeight);
    place(edit2_, RowHeight, EditWidth);
    place(label3_, LabelHeight);
    place(edit3_, RowHeight, EditWidth);
    y += 6;
    if (!networked) {
        label2_->setText(text(Word::EnterYourPassword));
        label3_->setText(text(Word::StillTimeForCheck));
        for (QLineEdit* e : {edit2_, edit3_}) {
            e->setMaxLength(MemberPassword::kLength);
            e->setEchoMode(QLineEdit::Password);
        }
        group_->hide();
        ips_->hide();
        // Only modes 6 and 8 allow the name to be edited. Every mode except 8 takes a password,
        // and only mode 6 asks for it twice.
        edit1_->setEnabled(mode == 6 || mode == 8);
        edit2_->setEnabled(mode != 8);
        edit3_->setEnabled(mode == 6);
    } else {
        label2_->setText(text(Word::EnterServerIp));
        label3_->setText(text(Word::EnterServerPort));
        edit2_->setMaxLength(15);
        edit3_->setMaxLength(9);
        for (QLineEdit* e : {edit2_, edit3_}) e->setEchoMode(QLineEdit::Normal);
        for (QLineEdit* e : {edit1_, edit3_}) e->setEnabled(true);
        edit3_->setText(settings_.netPort);
        group_->setTitle(text(Word::ServerClient));
        server_->setText(text(Word::ServerCreatesGame));
        client_->setText(text(Word::ClientEntersGame));
        group_->show();
        server_->setChecked(true);
        // Local mode skips this branch: the message label sits at 198 and the buttons at 252,
        // giving a window 298 high.
        place(group_, 86);
        server_->setGeometry(10, 26, Width - 2 * Margin - 20, 26);
        client_->setGeometry(10, 54, Width - 2 * Margin - 20, 26);
        // Sets the address edit to match the server role just checked.
        roleChanged();
        ips_->show();
        place(ips_, 32, 220);
        // (460 - 24 - 16) / 3 = 140: three columns with two 8-pixel gaps.
        const int w = (Width - 2 * Margin - 2 * 8) / 3;
        for (int i = 0; i < 6; ++i)
            ipEdits_[i]->setGeometry(Margin + (i % 3) * (w + 8), y + (i / 3) * (RowHeight + 4), w,
                                     RowHeight);
        y += 2 * (RowHeight + 4) + 4;
    }
    place(label4_, 50);
    ok_->setGeometry(Width / 2 - 150, y, 140, 34);
    cancel_->setGeometry(Width / 2 + 10, y, 140, 34);
    y += 34 + Margin;
    setFixedSize(Width, y);
    QLineEdit* first = edit1_->isEnabled() ? edit1_ : edit2_;
    first->setFocus();
}

bool TFormPw::run() {
    centreOverMainWindow(this);
    // onReady is connected only while exec runs and is cleared right after, so late notifications
    // do not reach a closed dialog.
    if (link_) link_->onReady = [this] { linkReady(); };
    exec();
    if (link_) link_->onReady = nullptr;
    return confirmed_;
}

void TFormPw::roleChanged() {
    if (!networked_) return;
    // A server needs no address, so the edit is emptied and disabled. A client gets the saved
    // address back.
    if (server_->isChecked()) {
        edit2_->clear();
        edit2_->setEnabled(false);
    } else {
        edit2_->setEnabled(true);
        edit2_->setText(settings_.netAddress);
    }
}

void TFormPw::addressEdited(const QString& typed) {
    if (!networked_) return;
    // Anything but digits and dots brings the saved address back.
    if (!isAddressText(typed)) edit2_->setText(settings_.netAddress);
}

void TFormPw::refuse(const QString& message, QLineEdit* focus) {
    label4_->setText(message);
    focus->setFocus();
}

void TFormPw::CButton1Click() {
    // While a connection is pending, Ok and Enter in any edit do nothing.
    if (waiting_) return;
    const QString name = edit1_->text();
    if (name.isEmpty()) return refuse(text(Word::IncorrectName), edit1_);
    // In mode 6 the password is typed twice and both must match.
    if (!networked_ && mode_ == 6 && edit2_->text() != edit3_->text())
        return refuse(text(Word::PasswordsDoNotCoincide), edit2_);
    if (!networked_ && mode_ >= 1 && mode_ <= 5 &&
        !MemberPassword::matches(club_.slot(mode_).memberPassword, edit2_->text()))
        return refuse(text(Word::IncorrectPassword), edit2_);
    // A new member from mode 6 goes to the scratch slot, with the name cut to the kept length.
    if (!networked_ && mode_ == 6)
        club_.slot(ClubTable::kScratchSlot) =
            ClubTable::newMember(name.left(KeptNameLength), edit2_->text());
    // Network games start with the opponent "Unknown". Mode 8 takes engineName_, and other modes
    // use the word for Computer.
    opponentName_ = networked_   ? QStringLiteral("Unknown")
                    : mode_ == 8 ? engineName_
                                 : text(Word::Computer);
    playerName_ = name.left(KeptNameLength);
    if (!networked_) {
        confirmed_ = true;
        accept();
        return;
    }

    const bool guest = client_->isChecked();
    // Only a client needs a server address.
    if (guest && !isHostAddress(edit2_->text()))
        return refuse(text(Word::IncorrectIpAddress), edit2_);
    quint16 port = 0;
    if (!isPort(edit3_->text(), &port)) return refuse(text(Word::IncorrectPort), edit3_);
    if (!link_) return refuse(text(Word::NoAccessibleGames), edit1_);
    // 2 marks a client and 1 a server. The address, port and name are saved before the connection
    // succeeds.
    netRole_ = guest ? 2 : 1;
    if (guest) settings_.netAddress = edit2_->text();
    settings_.netPort = edit3_->text();
    settings_.playerName = playerName_;
    if (guest) {
        link_->connectTo(edit2_->text(), port);
        // Only a client is polled by the timer. A server waits for onReady.
        timer1_.start();
    } else if (!link_->listen(port)) {
        // The port is taken or cannot be opened here.
        return refuse(text(Word::IncorrectPort), edit3_);
    }
    waiting_ = true;
    ok_->setEnabled(false);
    label4_->setText(text(Word::WaitingForContender));
}

void TFormPw::CButton2Click() {
    reject();
}

void TFormPw::reject() {
    timer1_.stop();
    // The link is closed only if a listen or connect was in progress.
    if (waiting_ && link_) link_->close();
    waiting_ = false;
    confirmed_ = false;
    QDialog::reject();
}

void TFormPw::Timer1Timer() {
    // Runs every second while a client connects, and does nothing until the link reports failure.
    if (!link_ || !link_->connectionFailed()) return;
    timer1_.stop();
    label4_->setText(text(Word::NoAccessibleGames));
    // The user may correct the address and try again.
    link_->close();
    waiting_ = false;
    ok_->setEnabled(true);
}

void TFormPw::linkReady() {
    // A ready signal outside a pending attempt is ignored.
    if (!waiting_) return;
    timer1_.stop();
    waiting_ = false;
    confirmed_ = true;
    accept();
}

void TFormPw::CButton3Click() {
    const QStringList interfaces = interfaceAddresses();
    const std::array<QString, 6> addresses = ownAddresses(interfaces, QString());
    for (int i = 0; i < 6; ++i) {
        ipEdits_[i]->setText(addresses[i]);
        ipEdits_[i]->show();
    }
    if (!readPublicAddress) return;
    // The public address comes later from the service and takes its place before 127.0.0.1.
    readPublicAddress([self = QPointer<TFormPw>(this), interfaces](const QString& publicAddress) {
        if (!self || publicAddress.isEmpty()) return;
        const std::array<QString, 6> all = ownAddresses(interfaces, publicAddress);
        for (int i = 0; i < 6; ++i) self->ipEdits_[i]->setText(all[i]);
    });
}

void TFormPw::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

bool TFormPw::isHostAddress(const QString& address) {
    if (address.count(QLatin1Char('.')) != 3 || address.endsWith(QLatin1Char('.'))) return false;
    for (const QString& part : address.split(QLatin1Char('.')))
        if (part.isEmpty() || part.size() > 3) return false;
    return true;
}

bool TFormPw::isAddressText(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.')) return false;
    return true;
}

bool TFormPw::isPort(const QString& text, quint16* port) {
    if (text.isEmpty()) return false;
    // Only ASCII digits are accepted, so signs, spaces and other characters are refused before the
    // conversion.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // "0" and "65536" fail, while "1" through "65535" pass.
    if (!ok || value < 1 || value > 65535) return false;
    if (port) *port = static_cast<quint16>(value);
    return true;
}

std::array<QString, 6> TFormPw::ownAddresses(const QStringList& interfaces,
                                             const QString& publicAddress) {
    std::array<QString, 6> edits;
    int next = 0;
    auto put = [&](const QString& address) {
        if (address.isEmpty()) return;
        if (next < 6)
            edits[next++] = address;
        else
            edits[5] = address;
    };
    for (const QString& a : interfaces) put(a);
    put(publicAddress);
    put(QStringLiteral("127.0.0.1"));
    return edits;
}

QStringList TFormPw::interfaceAddresses() {
    QStringList out;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        // Only IPv4 addresses that are not loopback are kept, and at most six.
        if (a.protocol() != QAbstractSocket::IPv4Protocol || a.isLoopback()) continue;
        out << a.toString();
        if (out.size() == 6) break;
    }
    return out;
}

}  // namespace chess
