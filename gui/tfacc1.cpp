/*
 * Builds and runs a six-tab account dialog on top of an OnlineSession. The tabs hold the account
 * fields with validity lamps, the game results, a top-ten table, the zars balance and transfers,
 * and two profile pages: one for the user and one for the first player of the top ten. refresh
 * rewrites every caption, value and enabled state from the session's login state and data, so the
 * handlers mostly change session data and let refresh show it. Each network request is bracketed
 * by begin and end, a counter that disables the tabs and blocks closing until the last pending
 * reply has arrived; the final end calls refresh. FormCreate fills the fields and starts the first
 * requests.
 */
#include "gui/tfacc1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/avatarframe.h"
#include "gui/countrytables.h"
#include "gui/gifanimation.h"
#include "online/accountrules.h"
#include "online/onlinesession.h"
#include "online/serviceoperations.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// Refuses a typed character the account texts may not hold; backspace and editing keys pass.
class TypedCharacterFilter : public QObject {
  public:
    using QObject::QObject;
    // Returning true swallows the key. Only single printable characters are tested, so backspace,
    // arrows and other keys with empty or control text reach the edit.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if (t.size() == 1 && t[0].isPrint() && !typedCharacterAllowed(t[0])) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QPixmap lamp(int answer) {
    // Answer 3 picks LampG24, 2 picks LampY24, and any other value LampR24, all from the resource
    // icons.
    const char* name = answer == 3 ? "LampG24" : answer == 2 ? "LampY24" : "LampR24";
    return QPixmap(QStringLiteral(":/icons/%1.png").arg(name));
}

// Order matters: entry i is shown at combo index i and stands for continent digit i + 1 in the
// first character of Country2.
const Word kContinents[] = {Word::Europe,       Word::Asia,    Word::NorthAmerica,
                            Word::SouthAmerica, Word::Oceania, Word::Africa};

QString profileText(const TInfo14& i) {
    const std::pair<Word, QString> rows[] = {{Word::YourName, i.Name1},
                                             {Word::YourLastName, i.Name2},
                                             {Word::BriefInformation, i.About},
                                             {Word::YourPhoneNumber, i.Telephone},
                                             {Word::YourEmail, i.EMailO},
                                             {Word::YourWebSite, i.WebSite},
                                             {Word::YourSkype, i.Skype},
                                             {Word::YourOk, i.OK},
                                             {Word::YourVk, i.VK},
                                             {Word::YourTelegram, i.Telegram},
                                             {Word::YourFacebook, i.FaceBook},
                                             {Word::YourTwitter, i.Twitter},
                                             {Word::YourInstagramm, i.Instagramm},
                                             {Word::YourYouTube, i.YouTube}};
    QString out;
    // Rows whose value is blank or the "#" placeholder are left out. Labels and values are
    // HTML-escaped because the result is shown as rich text.
    for (const auto& [word, value] : rows)
        if (!value.trimmed().isEmpty() && value != QLatin1StringView("#"))
            out += QStringLiteral("<b>%1</b> %2<br>")
                       .arg(text(word).toHtmlEscaped(), value.toHtmlEscaped());
    return out;
}

}  // namespace

TFAcc1::TFAcc1(OnlineSession& online, QWidget* parent) : QDialog(parent), online_(online) {
    setObjectName(QStringLiteral("TFAcc1"));
    tabs_ = new QTabWidget(this);
    // The tab order fixes the indexes refresh uses for the captions, 0 for the account through 5
    // for the chairman. All tabs must exist before refresh runs, because it writes to every one of
    // their widgets.
    tabs_->addTab(accountTab(), QString());
    tabs_->addTab(resultsTab(), QString());
    tabs_->addTab(topTenTab(), QString());
    tabs_->addTab(zarsTab(), QString());
    tabs_->addTab(profileTab(true), QString());
    tabs_->addTab(profileTab(false), QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    setFixedSize(720, 520);
    // No-op defaults let the dialog work if the owner never sets these callbacks; with the default
    // ask answering false, every transfer is cancelled.
    message = [](const QString&, const QString&) {};
    ask = [](const QString&) { return false; };
    openPage = [](const QString&) {};
    openProfile = [] {};
    // Any change of login state redraws the whole dialog.
    connect(&online_, &OnlineSession::loginStateChanged, this, [this] { refresh(); });
}

QWidget* TFAcc1::accountTab() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    // One filter, owned by the dialog, serves all four typed edits.
    auto* filter = new TypedCharacterFilter(this);
    auto edit = [&](int max) {
        auto* e = new QLineEdit;
        e->setMaxLength(max);
        e->installEventFilter(filter);
        // Every edit re-checks the lamps and the create and login buttons as the user types.
        connect(e, &QLineEdit::textChanged, this, [this] { updateLamps(); });
        return e;
    };
    // Edit1 is the nick, Edit2 the password, Edit4 the city and Edit5 the email, limited to 12,
    // 12, 15 and 30 characters.
    Edit1 = edit(12);
    Edit2 = edit(12);
    Edit4 = edit(15);
    Edit5 = edit(30);
    // Edit3 shows the chosen country name and Edit6 the account date; only code writes them.
    Edit3 = new QLineEdit;
    Edit3->setReadOnly(true);
    Edit6 = new QLineEdit;
    Edit6->setReadOnly(true);
    ComboBox1 = new QComboBox;
    ComboBox2 = new QComboBox;
    ComboBox2->setIconSize(QSize(16, 11));
    ComboBox3 = new QComboBox;
    CheckBox1 = new QCheckBox;
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox;
    Button1 = new QPushButton;
    Button2 = new QPushButton;
    Button3 = new QPushButton;
    Button4 = new QPushButton;
    members_ = new QLabel;
    star_ = new GifAnimation(w);
    star_->setFixedSize(32, 32);
    for (QLabel*& l : labels_) l = new QLabel;
    for (QLabel*& l : lamps_) l = new QLabel;

    int row = 0;
    grid->addWidget(labels_[0], row, 0, 1, 3);  // your account information
    grid->addWidget(star_, row, 3, 3, 1, Qt::AlignRight | Qt::AlignTop);
    auto line = [&](int label, QWidget* field, QLabel* lampLabel) {
        ++row;
        grid->addWidget(labels_[label], row, 0);
        grid->addWidget(field, row, 1);
        if (lampLabel) grid->addWidget(lampLabel, row, 2);
    };
    // The lamp indexes follow lampAnswers (0 nick, 1 city, 2 password, 3 email), not the order of
    // the rows.
    line(1, Edit1, lamps_[0]);
    line(2, Edit2, lamps_[2]);
    ++row;
    grid->addWidget(CheckBox1, row, 1);
    line(3, ComboBox1, nullptr);
    line(4, ComboBox2, nullptr);
    ++row;
    grid->addWidget(Edit3, row, 1);
    line(5, Edit4, lamps_[1]);
    line(6, Edit5, lamps_[3]);
    line(7, ComboBox3, nullptr);
    ++row;
    grid->addWidget(new QLabel, row, 0);
    grid->addWidget(Edit6, row, 1);
    ++row;
    grid->addWidget(CheckBox2, row, 1);
    grid->addWidget(members_, row, 3);
    ++row;
    grid->addWidget(Button1, row, 0);
    grid->addWidget(Button2, row, 1);
    grid->addWidget(Button3, row, 2);
    grid->addWidget(Button4, row, 3);
    grid->setColumnStretch(1, 1);

    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool hide) {
        Edit2->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
    });
    // setChecked(true) ran before the toggled connection existed, so it changed nothing here; the
    // password is hidden explicitly to match the ticked box.
    Edit2->setEchoMode(QLineEdit::Password);
    // The rated flag goes to the session at once. refresh sets the box with signals blocked, so
    // only the user's clicks reach this handler.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { online_.setPlayingRated(on); });
    connect(ComboBox1, &QComboBox::activated, this, [this](int continent) {
        // Country2 holds a continent digit in its first character and a three-digit country index
        // in characters 2 to 4. Choosing the third continent turns "1-001" into "3-001" and then
        // "3-000", so the country list restarts at its first entry.
        QString code = online_.user.Country2.leftJustified(5, QLatin1Char('0'));
        code[0] = QChar(u'1' + continent);
        code = code.left(2) + QStringLiteral("000");
        online_.user.Country2 = code;
        fillCountries();
    });
    connect(ComboBox2, &QComboBox::activated, this, [this](int index) {
        QString code = online_.user.Country2.leftJustified(5, QLatin1Char('0'));
        // The index is written as three digits: index 5 under "3-" gives "3-005". The visible name
        // goes to Country1 and to the read-only Edit3.
        online_.user.Country2 =
            code.left(2) + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
        online_.user.Country1 = ComboBox2->itemText(index);
        Edit3->setText(online_.user.Country1);
    });
    connect(ComboBox3, &QComboBox::activated, this, [this](int index) {
        // Index 0 stores 'M' and any other index 'W', the same mapping that refresh and
        // readAccountFields use.
        online_.user.Sex = index == 0 ? QLatin1Char('M') : QLatin1Char('W');
    });
    connect(Button1, &QPushButton::clicked, this, &TFAcc1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFAcc1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFAcc1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFAcc1::Button4Click);
    return w;
}

QWidget* TFAcc1::resultsTab() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    results_ = new QLabel;
    results_->setTextFormat(Qt::RichText);
    results_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ref2_ = new QPushButton;
    v->addWidget(results_, 1);
    v->addWidget(ref2_, 0, Qt::AlignRight);
    connect(ref2_, &QPushButton::clicked, this, &TFAcc1::ButtonRef2Click);
    return w;
}

QWidget* TFAcc1::topTenTab() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    topTitle_ = new QLabel;
    topTitle_->setAlignment(Qt::AlignCenter);
    QFont f = topTitle_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    topTitle_->setFont(f);
    // Ten rows and five columns are fixed. refresh fills all of them each time and pads missing
    // places with blank entries.
    topTable_ = new QTableWidget(10, 5);
    topTable_->verticalHeader()->setDefaultSectionSize(28);
    topTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    topTable_->setSelectionMode(QAbstractItemView::NoSelection);
    topTable_->horizontalHeader()->setStretchLastSection(true);
    topTable_->setIconSize(QSize(16, 11));
    ref3_ = new QPushButton;
    v->addWidget(topTitle_);
    v->addWidget(topTable_, 1);
    v->addWidget(ref3_, 0, Qt::AlignRight);
    connect(ref3_, &QPushButton::clicked, this, &TFAcc1::ButtonRef3Click);
    return w;
}

QWidget* TFAcc1::zarsTab() {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    balance_ = new QLabel;
    QFont f = balance_->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    balance_->setFont(f);
    addMe_ = new QPushButton;
    addUs_ = new QPushButton;
    ref4_ = new QPushButton;
    EditZarsAddUs = new QLineEdit(QStringLiteral("User"));
    EditZarsAddUs->setMaxLength(12);
    SpinZarsAddUs = new QSpinBox;
    // Negative values can be entered, but ButtonZarsAddUsClick ignores them.
    SpinZarsAddUs->setRange(-1000000, 1000000);
    for (QLabel*& l : zarsLabels_) l = new QLabel;
    g->addWidget(balance_, 0, 0, 1, 3, Qt::AlignCenter);
    g->addWidget(addMe_, 1, 0, 1, 3);
    g->addWidget(zarsLabels_[0], 2, 0);
    g->addWidget(EditZarsAddUs, 2, 1, 1, 2);
    g->addWidget(zarsLabels_[1], 3, 0);
    g->addWidget(SpinZarsAddUs, 3, 1, 1, 2);
    g->addWidget(addUs_, 4, 0, 1, 3);
    g->setRowStretch(5, 1);
    g->addWidget(ref4_, 6, 2);
    connect(addMe_, &QPushButton::clicked, this, &TFAcc1::ButtonZarsAddMeClick);
    connect(addUs_, &QPushButton::clicked, this, &TFAcc1::ButtonZarsAddUsClick);
    connect(ref4_, &QPushButton::clicked, this, &TFAcc1::ButtonRef4Click);
    return w;
}

QWidget* TFAcc1::profileTab(bool own) {
    auto* w = new QWidget;
    auto* h = new QGridLayout(w);
    // Slot 0 holds the user's own widgets and slot 1 the chairman's; drawProfile uses the same
    // indexes.
    const int k = own ? 0 : 1;
    avatar_[k] = new QLabel;
    profileText_[k] = new QLabel;
    profileText_[k]->setTextFormat(Qt::RichText);
    profileText_[k]->setWordWrap(true);
    profileText_[k]->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    h->addWidget(avatar_[k], 0, 0, Qt::AlignTop);
    h->addWidget(profileText_[k], 0, 1);
    h->setColumnStretch(1, 1);
    if (own) {
        ava1_ = new QPushButton;
        h->addWidget(ava1_, 1, 0);
        // After the profile page is opened, the chairman is fetched again and the dialog is
        // redrawn.
        connect(ava1_, &QPushButton::clicked, this, [this] {
            openProfile();
            loadChairman();
            refresh();
        });
    }
    return w;
}

// Escape and the window's close button are both refused while busy_ is non-zero, so the dialog
// stays open until every pending reply has been handled.
void TFAcc1::reject() {
    if (!busy()) QDialog::reject();
}

void TFAcc1::closeEvent(QCloseEvent* event) {
    if (busy())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFAcc1::begin() {
    // Requests nest: only the first begin disables the tabs and shows the busy cursor, and only
    // the last end restores them and refreshes. Each begin must be paired with exactly one end, or
    // the dialog stays locked.
    if (busy_++ == 0) {
        tabs_->setEnabled(false);
        setCursor(Qt::BusyCursor);
    }
}

void TFAcc1::end() {
    if (--busy_ == 0) {
        tabs_->setEnabled(true);
        unsetCursor();
        refresh();
    }
}

// The order of the array (nick, city, password, email) indexes lamps_ and the checks in
// updateLamps.
std::array<int, 4> TFAcc1::lampAnswers() const {
    return {checkAccountText(Edit1->text(), TextKind::Nick),
            checkAccountText(Edit4->text(), TextKind::City),
            checkAccountText(Edit2->text(), TextKind::Password),
            checkAccountText(Edit5->text(), TextKind::EMail)};
}

void TFAcc1::updateLamps() {
    const auto a = lampAnswers();
    for (int i = 0; i < 4; ++i) lamps_[i]->setPixmap(lamp(a[i]));
    const bool out = online_.loginState() == OnlineSession::LoggedOut;
    const bool locked = gameRunning;
    // Creating an account needs a logged-out session, nick and city answering at least 2, and
    // password and email answering 3. Logging in needs a nick of at least 2 and a password of 3.
    // Logging out is always allowed unless a game is running.
    Button1->setEnabled(!locked && out && a[0] >= 2 && a[1] >= 2 && a[2] == 3 && a[3] == 3);
    Button2->setEnabled(!locked && (!out || (a[0] >= 2 && a[2] == 3)));
}

void TFAcc1::fillCountries() {
    const int language = int(currentLanguage());
    // A missing or non-digit first character reads as 0 and is raised to continent 1; values above
    // 6 become 6.
    const int continent = qBound(1, online_.user.Country2.left(1).toInt(), 6);
    ComboBox1->clear();
    for (Word w : kContinents) ComboBox1->addItem(text(w));
    ComboBox1->setCurrentIndex(continent - 1);
    ComboBox2->clear();
    for (const CountryEntry& c : countriesOf(continent))
        ComboBox2->addItem(c.icon(), c.name(language));
    const int index = online_.user.Country2.mid(2, 3).toInt();
    // An index outside the list leaves the combo on whatever entry filling it selected.
    if (index >= 0 && index < ComboBox2->count()) ComboBox2->setCurrentIndex(index);
}

void TFAcc1::readAccountFields() {
    TZarUser& u = online_.user;
    u.Nick = Edit1->text();
    u.Pw = Edit2->text();
    u.City = Edit4->text();
    u.EMail = Edit5->text();
    u.Country1 = Edit3->text();
    // Copies the typed fields into the session's user record. Country2 is not touched here because
    // the combo handlers already keep it current.
    u.Sex = ComboBox3->currentIndex() == 1 ? QLatin1Char('W') : QLatin1Char('M');
}

void TFAcc1::refresh() {
    const int state = online_.loginState();
    const TZarUser& u = online_.user;
    // Every caption is read again from text, so a change of language shows on the next refresh.
    tabs_->setTabText(0, text(Word::AccountMyAccount));
    tabs_->setTabText(1, text(Word::MyResults));
    tabs_->setTabText(2, QStringLiteral("Top 10"));
    tabs_->setTabText(3, text(Word::Zars));
    tabs_->setTabText(4, text(Word::AboutMe));
    tabs_->setTabText(5, text(Word::TheChairman));
    setWindowTitle(text(Word::ClubVelmoraGames));

    labels_[0]->setText(QStringLiteral("<b>%1</b>").arg(text(Word::YourAccountInformation)));
    labels_[1]->setText(text(Word::AccountNick));
    labels_[2]->setText(text(Word::Password));
    labels_[3]->setText(text(Word::AccountCountry));
    labels_[4]->setText(QString());
    labels_[5]->setText(text(Word::AccountCity));
    labels_[6]->setText(text(Word::AccountEMail));
    labels_[7]->setText(text(Word::AccountSex));
    CheckBox1->setText(text(Word::HidePassword));
    CheckBox2->setText(text(Word::PlayGlobalRating));
    Button1->setText(text(Word::AccountCreateAccount));
    Button2->setText(state == OnlineSession::LoggedOut ? text(Word::LoginToAccount)
                                                       : text(Word::SignOut));
    Button3->setText(text(Word::AccountSave));
    Button4->setText(text(Word::Delete));
    members_->setText(text(Word::ClubMembers) + (online_.memberCount >= 0
                                                     ? QString::number(online_.memberCount)
                                                     : QString()));
    // The combo is cleared and refilled so its captions follow the language, then its selection is
    // restored from Sex.
    ComboBox3->clear();
    ComboBox3->addItems({text(Word::Male), text(Word::Female)});
    ComboBox3->setCurrentIndex(u.Sex == QLatin1Char('W') ? 1 : 0);
    fillCountries();
    Edit3->setText(u.Country1 == QLatin1StringView("#") ? QString() : u.Country1);
    Edit6->setText(u.DateR);
    // Login state 3 shows StarG0, 2 shows StarY0, and any other state StarR0.
    star_->setPicture(state == 3   ? QStringLiteral("StarG0")
                      : state == 2 ? QStringLiteral("StarY0")
                                   : QStringLiteral("StarR0"));
    star_->start();
    // Signals are blocked so that setting the box from the session does not call setPlayingRated
    // back.
    CheckBox2->blockSignals(true);
    CheckBox2->setChecked(state == OnlineSession::PlayingRated);
    CheckBox2->blockSignals(false);
    CheckBox2->setEnabled(ratedGameAllowed && state != OnlineSession::LoggedOut && !gameRunning);
    // Save is offered only when logged in and no local user file can be read yet; Delete only when
    // one exists.
    const bool saved = readLocalUser(localUserFilePath(programFolder)).has_value();
    Button3->setEnabled(state != OnlineSession::LoggedOut && !saved);
    Button4->setEnabled(saved);
    // The account fields can be changed only while logged out and no game runs.
    for (QWidget* e :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit4),
          static_cast<QWidget*>(Edit5), static_cast<QWidget*>(ComboBox1),
          static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ComboBox3)})
        e->setEnabled(!gameRunning && state == OnlineSession::LoggedOut);
    updateLamps();

    // My results.
    const TZarGame& g = online_.game;
    auto row = [](const QString& label, const QString& value) {
        return QStringLiteral("<tr><td>%1</td><td align=right><b>%2</b></td></tr>")
            .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    QString r = QStringLiteral("<h3>%1</h3><table cellspacing=4>")
                    .arg(text(Word::InformationAboutYourGames).toHtmlEscaped());
    r += row(text(Word::AccountGame), text(Word::Chess));
    r += row(text(Word::Player), state == OnlineSession::LoggedOut ? QString() : u.Nick);
    // The detailed figures appear only once the session has loaded the game record for a logged-in
    // user.
    if (online_.gameLoaded && state != OnlineSession::LoggedOut) {
        r += row(text(Word::AccountRating), QString::number(g.Rating, 'g', 6));
        r += row(text(Word::AccountPlace), QString::number(online_.place));
        r += row(text(Word::MyBestScore), QString::number(g.Best));
        r += row(text(Word::InTotalRounds), QString::number(g.Kon));
        r += row(text(Word::InTotalPrizes), QString::number(g.Win));
        r += row(text(Word::InTotalPenalties), QString::number(g.Won));
        r += row(text(Word::InTotalDrawnGames), QString::number(g.Nih));
        r += row(text(Word::GeneralScore), QString::number(g.Sco));
        r += row(text(Word::RoundsInCycle), QString::number(g.KonL));
        r += row(text(Word::PrizesInCycle), QString::number(g.WinL));
        r += row(text(Word::PenaltiesInCycle), QString::number(g.WonL));
        r += row(text(Word::DrawnGamesInCycle), QString::number(g.NihL));
        r += row(text(Word::ScoreInCycle), QString::number(g.ScoL));
    }
    results_->setText(r + QStringLiteral("</table>"));
    ref2_->setText(text(Word::AccountRefresh));
    ref2_->setEnabled(state != OnlineSession::LoggedOut);

    // Top ten.
    topTitle_->setText(text(Word::TopTenRatedPlayers));
    topTable_->setHorizontalHeaderLabels({text(Word::AccountNick), text(Word::AccountSex),
                                          text(Word::AccountCity), text(Word::AccountRating),
                                          text(Word::AccountCountry)});
    for (int i = 0; i < 10; ++i) {
        // Places beyond the downloaded list get an empty entry, and an empty nick blanks the whole
        // row.
        const TopListEntry e = i < online_.topTen.size() ? online_.topTen[i] : TopListEntry{};
        const bool used = !e.nick.isEmpty();
        topTable_->setItem(i, 0, new QTableWidgetItem(e.nick));
        topTable_->setItem(
            i, 1,
            new QTableWidgetItem(used ? text(e.sex == QLatin1Char('W') ? Word::Female : Word::Male)
                                      : QString()));
        topTable_->setItem(
            i, 2,
            new QTableWidgetItem(used ? QString(e.city).replace(QChar(0xA0), QLatin1Char(' '))
                                      : QString()));
        topTable_->setItem(
            i, 3, new QTableWidgetItem(used ? QString::number(e.rating, 'g', 6) : QString()));
        auto* flag = new QTableWidgetItem;
        // The flag cell reads the same code layout as Country2. An index outside that continent's
        // table leaves the cell empty.
        const auto& table = countriesOf(e.country.left(1).toInt());
        const int idx = e.country.mid(2, 3).toInt();
        if (used && idx >= 0 && idx < table.size()) {
            flag->setIcon(table[idx].icon());
            flag->setText(table[idx].name(int(currentLanguage())));
        }
        topTable_->setItem(i, 4, flag);
    }
    ref3_->setText(text(Word::AccountRefresh));

    // Zars.
    balance_->setText(QStringLiteral("%1 %2")
                          .arg(state == OnlineSession::LoggedOut ? 0 : u.R04)
                          .arg(text(Word::Zars)));
    addMe_->setText(text(Word::AddZars));
    addUs_->setText(text(Word::TransferZars));
    zarsLabels_[0]->setText(text(Word::TransferToNick));
    zarsLabels_[1]->setText(text(Word::TransferAmount));
    ref4_->setText(text(Word::AccountRefresh));
    for (QWidget* c : {static_cast<QWidget*>(addMe_), static_cast<QWidget*>(addUs_),
                       static_cast<QWidget*>(ref4_)})
        c->setEnabled(state != OnlineSession::LoggedOut);

    // About me and the chairman.
    drawProfile(true);
    drawProfile(false);
    ava1_->setText(text(Word::UpdateInfo));
    ava1_->setEnabled(state != OnlineSession::LoggedOut);
}

void TFAcc1::drawProfile(bool own) {
    const int k = own ? 0 : 1;
    avatar_[k]->setPixmap(framedAvatar(avatarImage_[k]));
    QString heading;
    // The own heading is plain text and is escaped below. The chairman heading is already HTML
    // with only the nick escaped, so it is inserted as it stands.
    if (own)
        heading = online_.loginState() == OnlineSession::LoggedOut ? QString() : online_.user.Nick;
    else
        heading = text(Word::ChairmanOfTheClub) + QStringLiteral("<br><b>") +
                  chairmanNick_.toHtmlEscaped() + QStringLiteral("</b>");
    profileText_[k]->setText(
        QStringLiteral("<h3>%1</h3>").arg(own ? heading.toHtmlEscaped() : heading) +
        (own ? (online_.loginState() == OnlineSession::LoggedOut ? QString()
                                                                 : profileText(online_.user.Info))
             : profileText(chairmanInfo)));
}

void TFAcc1::loadChairman() {
    // Without a first place in the top ten, nothing is requested and begin is not called.
    if (online_.topTen.isEmpty() || online_.topTen[0].nick.isEmpty()) return;
    chairmanNick_ = online_.topTen[0].nick;
    begin();
    // end sits in the innermost callback, so the dialog stays busy until both the profile and the
    // avatar have answered. A missing profile becomes an empty TInfo14, which shows no rows.
    online_.readProfile(chairmanNick_, [this](std::optional<TInfo14> info) {
        chairmanInfo = info.value_or(TInfo14{});
        online_.loadAvatar(chairmanNick_, [this](QByteArray jpeg) {
            avatarImage_[1] = QImage::fromData(jpeg, "JPG");
            end();
        });
    });
}

void TFAcc1::FormCreate() {
    // A logged-out session gets a blank record with a default country code, country name, sex and
    // an all-zero date before the fields are filled.
    if (online_.loginState() == OnlineSession::LoggedOut) {
        TZarUser& u = online_.user;
        u.City.clear();
        u.EMail.clear();
        u.Country2 = QStringLiteral("1-001");
        u.Country1 = QStringLiteral("Russia");
        u.Sex = QLatin1Char('M');
        u.DateR = QStringLiteral("00.00.0000");
    }
    const TZarUser& u = online_.user;
    Edit1->setText(u.Nick);
    Edit2->setText(u.Pw);
    // "#" stands for an empty value in the stored record and is shown as an empty field.
    Edit4->setText(u.City == QLatin1StringView("#") ? QString() : u.City);
    Edit5->setText(u.EMail == QLatin1StringView("#") ? QString() : u.EMail);
    CheckBox1->setChecked(true);
    refresh();
    // This begin is closed by the member-count reply below. loadChairman and the logged-in chain
    // each add their own begin and end inside it, so the tabs unlock only after the last of them
    // finishes.
    begin();
    online_.refreshTopTen([this](bool) {
        loadChairman();
        if (online_.loginState() != OnlineSession::LoggedOut) {
            begin();
            online_.refreshResults([this](bool) {
                online_.readProfile(online_.user.Nick, [this](std::optional<TInfo14> info) {
                    if (info) online_.user.Info = *info;
                    online_.loadAvatar(online_.user.Nick, [this](QByteArray jpeg) {
                        avatarImage_[0] = QImage::fromData(jpeg, "JPG");
                        end();
                    });
                });
            });
        }
        online_.client().send(online_.addresses().account, ops::readUserCount(), this,
                              [this](const ServiceReply& r) {
                                  // A count that cannot be read becomes -1, which refresh shows as
                                  // no number.
                                  online_.memberCount = ops::readLastNumber(r.text).value_or(-1);
                                  end();
                              });
    });
}

void TFAcc1::Button1Click() {
    readAccountFields();
    // Works on a copy: the session's own record keeps its values, while the new account is sent
    // with today's date, placeholder texts and zeroed numbers.
    TZarUser u = online_.user;
    u.DateR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    u.R01 = u.R02 = u.R03 = QStringLiteral("xxx");
    u.R04 = u.R05 = u.R06 = 0;
    begin();
    online_.createAccount(u, [this](int result) {
        // Result 0 means created, 1 means the nick is already in the club, and any other value
        // means failure. On failure, the stored date goes back to the zero date.
        const Word w = result == 0   ? Word::AccountHasBeenCreated
                       : result == 1 ? Word::NickAlreadyInClub
                                     : Word::CouldNotCreateAccount;
        if (result != 0) online_.user.DateR = QStringLiteral("00.00.0000");
        // end runs before the message, so the dialog is already unlocked and refreshed when the
        // message appears.
        end();
        message(text(w), QString());
    });
}

void TFAcc1::Button2Click() {
    // When logged in, the same button logs out: the own avatar is dropped and the dialog redrawn
    // without any request.
    if (online_.loginState() != OnlineSession::LoggedOut) {
        online_.logOut();
        avatarImage_[0] = QImage();
        refresh();
        return;
    }
    begin();
    // Logs in with the typed nick and password, not the values in the session's record.
    online_.logIn(Edit1->text(), Edit2->text(), [this](bool ok) {
        end();
        if (!ok) message(text(Word::LoginFailed), QString());
    });
}

void TFAcc1::Button3Click() {
    // Writes the nick and PwC to the local user file. Only a successful write refreshes, which
    // then disables Save and enables Delete.
    if (writeLocalUser(localUserFilePath(programFolder), {online_.user.Nick, online_.user.PwC}))
        refresh();
}

void TFAcc1::Button4Click() {
    // Removes the file whether or not it exists; refresh then re-enables Save when logged in.
    QFile::remove(localUserFilePath(programFolder));
    refresh();
}

void TFAcc1::ButtonZarsAddMeClick() {
    if (online_.loginState() == OnlineSession::LoggedOut) return;
    // The clipboard gets the nick, '#' and a suffix text for the payment comment. The payment
    // address is opened with "100" appended.
    QApplication::clipboard()->setText(online_.user.Nick + QLatin1Char('#') +
                                       text(Word::PaymentCommentSuffix));
    message(text(Word::AddCommentWhenPaying), text(Word::ZarsCreditedWithinADay));
    openPage(online_.addresses().payment + QStringLiteral("100"));
}

void TFAcc1::ButtonZarsAddUsClick() {
    const int amount = SpinZarsAddUs->value();
    const QString to = EditZarsAddUs->text();
    // Negative amounts return silently. An amount above R04 or an amount of zero each produces a
    // message instead of a request.
    if (amount < 0) return;
    if (amount > online_.user.R04) return message(text(Word::NotEnoughZars), QString());
    if (amount == 0) return message(text(Word::EmptyTransfer), QString());
    if (!ask(text(Word::ReallyTransfer) +
             QStringLiteral(" \"%1\" %2 %3?").arg(to).arg(amount).arg(text(Word::Zars))))
        return;
    begin();
    // Any outcome other than the three named ones is reported as no connection.
    online_.transferZars(to, amount, [this](OnlineSession::TransferOutcome outcome) {
        using T = OnlineSession::TransferOutcome;
        const Word w = outcome == T::Done           ? Word::TransferSuccessful
                       : outcome == T::NoSuchMember ? Word::NoSuchMember
                       : outcome == T::NotEnough    ? Word::NotEnoughZars
                                                    : Word::NoConnectExclaimed;
        end();
        message(text(w), QString());
    });
}

void TFAcc1::ButtonRef2Click() {
    begin();
    online_.refreshResults([this](bool) { end(); });
}

void TFAcc1::ButtonRef3Click() {
    begin();
    online_.refreshTopTen([this](bool) {
        // A new top ten can change the first place, so the chairman is loaded again. Its own begin
        // runs before this end, which keeps the dialog busy until it finishes.
        loadChairman();
        end();
    });
}

void TFAcc1::ButtonRef4Click() {
    begin();
    online_.readBalance([this](bool) { end(); });
}

}  // namespace chess
