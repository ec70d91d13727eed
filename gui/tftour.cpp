/*
 * Runs the tournament window: on its first show it labels the controls and asks the tournament
 * client for the player, then fills the standing grid, the ten table buttons and the address
 * fields from further asynchronous replies. Every request is bracketed by begin() and end(), whose
 * counter drives the busy cursor and busy(), and every reply passes through guarded() so it is
 * dropped once the window is destroyed. Hosting listens on the link before announcing the table;
 * sitting down re-reads the list, connects, and lets Timer1 poll for a failed connection. The
 * link's onReady accepts the window, and done() then withdraws the table or, if the user leaves a
 * table before the greeting, records a lost game.
 */
#include "gui/tftour.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "game/bookkeeping.h"
#include "game/peerlink.h"
#include "gui/formpw.h"
#include "online/replyreaders.h"
#include "online/tournamentclient.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// The header's title is the tournament's own name, drawn in one language.
QPixmap headerPicture(int width) {
    // The pixmap's height and the gradient's end point are both 56, so the gradient spans exactly
    // the picture's height.
    QPixmap pm(width, 56);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, QColor(0x12, 0x4A, 0x2C));
    g.setColorAt(1, QColor(0x1E, 0x6E, 0x44));
    p.fillRect(pm.rect(), g);
    p.setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
    const QString title = QStringLiteral("WORLD OLNILE TOURNAMENT");
    // The title is drawn twice: first in translucent black shifted 2 pixels right and down as a
    // shadow, then in place on top of it.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(pm.rect().translated(2, 2), Qt::AlignCenter, title);
    p.setPen(QColor(0xFF, 0xD7, 0x00));
    p.drawText(pm.rect(), Qt::AlignCenter, title);
    return pm;
}

// The label keys of the grid's six rows, in row order; fillGrid writes row 2 (Place) from its own
// reply and the other five from the player record.
const Word kGridRows[] = {Word::PassportNick,  Word::TourRating,       Word::Place,
                          Word::NumberOfGames, Word::TourRegistration, Word::LastGame};

}  // namespace

TFTour::TFTour(TournamentClient& tour, PeerLink& link, QWidget* parent)
    : QDialog(parent), tour_(tour), link_(link) {
    setObjectName(QStringLiteral("TFTour"));
    header_ = new QLabel(this);
    Grid = new QTableWidget(6, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setColumnWidth(0, 190);
    Grid->setColumnWidth(1, 130);
    for (int r = 0; r < 6; ++r) Grid->setRowHeight(r, 26);
    // Two columns of 190 and 130 make 320, six rows of 26 make 156, and 4 more pixels in each
    // direction leave room for the frame, so no scroll bar appears.
    Grid->setFixedSize(324, 6 * 26 + 4);

    sitLabel_ = new QLabel(this);
    for (int k = 0; k < TableCount; ++k) {
        ButtonT[k] = new QPushButton(this);
        // The buttons are named ButtonT01 to ButtonT10; the lambda captures the 0-based k but
        // passes the 1-based table number the handler expects.
        ButtonT[k]->setObjectName(QStringLiteral("ButtonT%1").arg(k + 1, 2, 10, QLatin1Char('0')));
        ButtonT[k]->setMinimumWidth(220);
        connect(ButtonT[k], &QPushButton::clicked, this, [this, k] { ButtonTableClick(k + 1); });
    }
    timeLabel_ = new QLabel(this);
    youLabel_ = new QLabel(this);
    addressesLabel_ = new QLabel(this);
    portLabel_ = new QLabel(this);
    waiting_ = new QLabel(this);
    waiting_->hide();
    for (int i = 0; i < 6; ++i) {
        EditIP[i] = new QLineEdit(this);
        EditIP[i]->setObjectName(QStringLiteral("EditIP%1").arg(i + 1));
        EditIP[i]->setReadOnly(true);
        EditIP[i]->setFixedWidth(150);
        // Read-only line edits give no click signal, so eventFilter turns a mouse press on one of
        // them into EditIPClick.
        EditIP[i]->installEventFilter(this);
    }
    EditPort = new QLineEdit(this);
    EditPort->setFixedWidth(80);
    EditPort->setMaxLength(5);
    // textEdited fires only on typing, not on the setText in FormShow, so loading savedPort never
    // calls portChanged.
    connect(EditPort, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (portChanged) portChanged(t);
    });
    ButtonNew = new QPushButton(this);
    ButtonUp = new QPushButton(this);
    ButtonAc = new QPushButton(this);
    ButtonTop = new QPushButton(QStringLiteral("Top 10"), this);
    ButtonClose = new QPushButton(this);
    Image3 = new QToolButton(this);
    Image3->setIcon(QIcon(QStringLiteral(":/icons/Help48.png")));
    Image3->setIconSize(QSize(32, 32));
    Image3->setAutoRaise(true);
    connect(ButtonNew, &QPushButton::clicked, this, &TFTour::ButtonNewClick);
    connect(ButtonUp, &QPushButton::clicked, this, &TFTour::ButtonUpClick);
    connect(ButtonAc, &QPushButton::clicked, this, &TFTour::ButtonAcClick);
    connect(ButtonTop, &QPushButton::clicked, this, &TFTour::ButtonTopClick);
    // Close goes through reject and so through done(), where the table is withdrawn and a loss is
    // counted.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Image3, &QToolButton::clicked, this, &TFTour::Image3Click);
    // Timer1 only runs while the window is joining someone else's table.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TFTour::Timer1Timer);

    // Left: the standing, the clock and the account buttons. Middle: the tables. Right: the
    // user's addresses and port, and the table of the user's own.
    auto* left = new QVBoxLayout;
    left->addWidget(Grid);
    left->addWidget(timeLabel_);
    left->addStretch();
    auto* accountButtons = new QHBoxLayout;
    accountButtons->addWidget(ButtonAc);
    accountButtons->addWidget(ButtonTop);
    left->addLayout(accountButtons);
    auto* middle = new QVBoxLayout;
    middle->addWidget(sitLabel_);
    for (QPushButton* b : ButtonT) middle->addWidget(b);
    middle->addWidget(ButtonUp);
    auto* right = new QVBoxLayout;
    right->addWidget(youLabel_);
    right->addWidget(addressesLabel_);
    for (QLineEdit* e : EditIP) right->addWidget(e);
    auto* port = new QHBoxLayout;
    port->addWidget(portLabel_);
    port->addWidget(EditPort);
    port->addStretch();
    right->addLayout(port);
    right->addWidget(ButtonNew);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(middle);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(waiting_);
    bottom->addStretch();
    bottom->addWidget(Image3);
    bottom->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    // With a fixed size constraint the window follows the layout's size hint, which is why
    // FormShow activates the layout after changing the texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every callback gets a no-op default so the handlers can call them unconditionally; the owner
    // replaces them after construction.
    message = [](const QString&) {};
    interfaceAddresses = [] { return TFormPw::interfaceAddresses(); };
    openAccount = [] {};
    openTop = [] {};
    openUrl = [](const QString&) {};
    // onReady is cleared again in the destructor and in done(), so the link never calls into a
    // closed or destroyed window.
    link_.onReady = [this] { linkReady(); };
}

TFTour::~TFTour() {
    link_.onReady = nullptr;
}

void TFTour::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent arrives on every show; shown_ keeps FormShow to the first one.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

bool TFTour::eventFilter(QObject* watched, QEvent* event) {
    // Presses are ignored on a disabled field, so while a table is being opened or joined the
    // advertised address cannot change; the event still goes on to the base class.
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 6; ++i)
            if (watched == EditIP[i] && EditIP[i]->isEnabled()) EditIPClick(i + 1);
    return QDialog::eventFilter(watched, event);
}

void TFTour::begin() {
    // Nested requests keep the cursor busy: two outstanding requests count 2, and only the second
    // end() brings the counter to 0 and restores the cursor.
    ++pending_;
    setCursor(Qt::BusyCursor);
}

void TFTour::end() {
    if (--pending_ == 0) unsetCursor();
}

void TFTour::FormShow() {
    setWindowTitle(QStringLiteral("WORLD OLNILE TOURNAMENT"));
    header_->setPixmap(headerPicture(900));
    sitLabel_->setText(text(Word::SitAtTable));
    timeLabel_->setText(text(Word::TimeForReflection) + QStringLiteral("\n20 ") +
                        text(Word::Minutes));
    youLabel_->setText(QStringLiteral("<b>%1</b>").arg(text(Word::You)));
    addressesLabel_->setText(text(Word::MyIpAddresses));
    portLabel_->setText(text(Word::Port));
    waiting_->setText(text(Word::WaitingForContender));
    ButtonNew->setText(text(Word::CreateTable));
    ButtonUp->setText(text(Word::TourRefresh));
    ButtonClose->setText(text(Word::Close));
    Image3->setToolTip(text(Word::Help));
    ButtonAc->setText(text(Word::TourCreateAccount));
    // Fresh items replace the previous ones; the grid owns and deletes the items it replaces.
    for (int r = 0; r < 6; ++r) {
        Grid->setItem(r, 0, new QTableWidgetItem(text(kGridRows[r]) + QLatin1Char(':')));
        Grid->setItem(r, 1, new QTableWidgetItem(QString()));
    }
    // The table buttons stay blank and disabled until the list arrives.
    for (QPushButton* b : ButtonT) {
        b->setText(QString());
        b->setEnabled(false);
    }
    ButtonNew->setEnabled(false);
    EditPort->setText(savedPort);
    layout()->activate();
    adjustSize();

    begin();
    tour_.LoadTournamentPlayer(guarded([this](int found) {
        end();
        // With no answer from the service the window shows the message and closes itself through
        // reject().
        if (found == TourServiceSilent) {
            message(text(Word::ServerDoesNotRespond));
            reject();
            return;
        }
        // Registration decides the account button's caption and whether a table may be opened.
        ButtonAc->setText(text(tour_.registered ? Word::TourMyAccount : Word::TourCreateAccount));
        ButtonNew->setEnabled(tour_.registered);
        fillGrid();
        fillTables();
        listAddresses();
    }));
}

void TFTour::fillGrid() {
    const TZarTour& p = tour_.player;
    const bool reg = tour_.registered;
    // An unregistered player sees empty values; row 2 is written by the place reply below.
    Grid->item(0, 1)->setText(reg ? p.Nick : QString());
    Grid->item(1, 1)->setText(reg ? reply::writeTourNumber(p.Rating) : QString());
    Grid->item(3, 1)->setText(reg ? QString::number(p.Sessions) : QString());
    Grid->item(4, 1)->setText(reg ? p.Date1 : QString());
    Grid->item(5, 1)->setText(reg ? p.Date2 : QString());
    begin();
    tour_.readPlace(guarded([this](std::optional<int> place) {
        end();
        // A missing place shows the no-connection text instead of a number.
        Grid->item(2, 1)->setText(place ? QString::number(*place) : text(Word::NoConnect));
    }));
}

void TFTour::fillTables() {
    begin();
    tour_.listTables(guarded([this](std::optional<QList<TZarTable>> list) {
        end();
        // A failed listing is treated as an empty list, so every button ends blank.
        tables_ = list.value_or(QList<TZarTable>{});
        for (int k = 0; k < TableCount; ++k) {
            // A nick of "#" marks a free slot and gets a blank button, as do slots past the list's
            // end; blank buttons are still enabled, and ButtonTableClick rejects them after
            // re-reading the list.
            const bool table = k < tables_.size() && tables_[k].Nick != QLatin1StringView("#");
            ButtonT[k]->setText(table ? tables_[k].Nick + QStringLiteral(" : ") +
                                            reply::writeTourNumber(tables_[k].Rating)
                                      : QString());
            ButtonT[k]->setEnabled(tour_.registered && !hosting_ && netRole_ == 0);
        }
    }));
}

// The fields are filled twice: first from the local interfaces alone, so they are not empty while
// the service is asked, then again with the public address it reports; the same interface list is
// captured by value for the second pass.
void TFTour::listAddresses() {
    const QStringList interfaces = interfaceAddresses();
    const std::array<QString, 6> first = TFormPw::ownAddresses(interfaces, QString());
    for (int i = 0; i < 6; ++i) EditIP[i]->setText(first[i]);
    markChosenAddress();
    begin();
    tour_.readPublicAddress(guarded([this, interfaces](const QString& publicAddress) {
        end();
        const std::array<QString, 6> all = TFormPw::ownAddresses(interfaces, publicAddress);
        for (int i = 0; i < 6; ++i) EditIP[i]->setText(all[i]);
        markChosenAddress();
    }));
}

// Only the chosen field gets a white base; the others take the window colour so they read as
// unselected.
void TFTour::markChosenAddress() {
    for (int i = 0; i < 6; ++i) {
        QPalette p = EditIP[i]->palette();
        p.setColor(QPalette::Base,
                   i == chosen_ ? QColor(Qt::white) : palette().color(QPalette::Window));
        EditIP[i]->setPalette(p);
    }
}

QString TFTour::chosenAddress() const {
    // chosen_ stays in 0..5, since only EditIPClick changes it and it checks the range.
    return EditIP[chosen_]->text();
}

void TFTour::EditIPClick(int i) {
    // An empty field cannot be chosen, so the address sent with a new table is never blank because
    // of a click; i is 1-based.
    if (i < 1 || i > 6 || EditIP[i - 1]->text().isEmpty()) return;
    chosen_ = i - 1;
    markChosenAddress();
}

void TFTour::setControlsEnabled(bool enabled) {
    const bool reg = tour_.registered;
    // Table buttons also need registration; ButtonNew is left to the callers, which set it for
    // their own case.
    for (QPushButton* b : ButtonT) b->setEnabled(enabled && reg);
    ButtonUp->setEnabled(enabled);
    ButtonAc->setEnabled(enabled);
    ButtonTop->setEnabled(enabled);
    EditPort->setEnabled(enabled);
    for (QLineEdit* e : EditIP) e->setEnabled(enabled);
}

void TFTour::ButtonNewClick() {
    // While hosting, the same button is Cancel: the listener is closed and the controls return at
    // once, without waiting for the service.
    if (hosting_) {
        // Cancel: nobody came, the table goes.
        link_.close();
        hosting_ = false;
        netRole_ = 0;
        waiting_->hide();
        ButtonNew->setText(text(Word::CreateTable));
        setControlsEnabled(true);
        begin();
        tour_.closeTable(guarded([this](bool) {
            end();
            // Once the service has answered, the list is read again so the withdrawn table
            // disappears.
            fillTables();
        }));
        return;
    }
    // busy() refuses a new table while any request is still outstanding.
    if (!tour_.registered || busy()) return;
    quint16 port = 0;
    if (!TFormPw::isPort(EditPort->text(), &port)) {
        message(text(Word::IncorrectPort));
        return;
    }
    // The program listens before the table is announced, so a guest never finds it deaf.
    if (!link_.listen(port)) {
        message(text(Word::CouldNotCreateTable));
        return;
    }
    // ButtonNew stays disabled until the service answers, so a second click cannot cancel a table
    // that is still being announced.
    ButtonNew->setEnabled(false);
    setControlsEnabled(false);
    hosting_ = true;
    netRole_ = 1;
    begin();
    tour_.openTable(chosenAddress(), port, guarded([this](bool ok) {
                        end();
                        // If the window closed meanwhile, done() has already withdrawn the table,
                        // so nothing more is done here.
                        if (confirmed_ || closed_)
                            return;  // a guest was quicker than the service's answer
                        ButtonNew->setEnabled(true);
                        if (!ok) {
                            link_.close();
                            hosting_ = false;
                            netRole_ = 0;
                            setControlsEnabled(true);
                            message(text(Word::CouldNotCreateTable));
                            return;
                        }
                        // From here the button cancels the table on its next click.
                        ButtonNew->setText(text(Word::Cancel));
                        waiting_->show();
                    }));
}

void TFTour::ButtonTableClick(int k) {
    // The checks repeat the button's own enabled rules because the handler is public and can be
    // called directly.
    if (k < 1 || k > TableCount || !tour_.registered || hosting_ || netRole_ != 0 || busy()) return;
    setControlsEnabled(false);
    ButtonNew->setEnabled(false);
    begin();
    // The list is read again just before sitting down because the table may have been taken since
    // the buttons were filled.
    tour_.listTables(guarded([this, k](std::optional<QList<TZarTable>> list) {
        end();
        if (!list) {
            setControlsEnabled(true);
            ButtonNew->setEnabled(true);
            message(text(Word::LostConnection));
            return;
        }
        tables_ = *list;
        // k is 1-based: with two tables listed, k = 3 finds no table and the list is refreshed.
        if (k > tables_.size() || tables_[k - 1].Nick == QLatin1StringView("#")) {
            setControlsEnabled(true);
            ButtonNew->setEnabled(true);
            fillTables();
            message(text(Word::TableGone));
            return;
        }
        const TZarTable& t = tables_[k - 1];
        netRole_ = 2;
        // The table's rating is kept for the loss done() records if the user leaves, and is
        // reported through tableRating().
        tableRating_ = t.Rating;
        waiting_->show();
        link_.connectTo(t.Ip, static_cast<quint16>(t.Port));
        // Timer1 now checks once a second whether the connection failed; linkReady or done() stops
        // it.
        Timer1.start();
    }));
}

void TFTour::Timer1Timer() {
    // Ticks do nothing unless the window is joining and the link reports failure.
    if (netRole_ != 2 || !link_.connectionFailed()) return;
    Timer1.stop();
    link_.close();
    netRole_ = 0;
    waiting_->hide();
    setControlsEnabled(true);
    // ButtonNew comes back only for a registered player.
    ButtonNew->setEnabled(tour_.registered);
    message(text(Word::NoAccessibleGames));
}

void TFTour::ButtonUpClick() {
    fillTables();
}

void TFTour::ButtonAcClick() {
    // openAccount is modal, so the lines below run after the account window has closed.
    openAccount();
    // The account window may have registered the player.
    ButtonAc->setText(text(tour_.registered ? Word::TourMyAccount : Word::TourCreateAccount));
    ButtonNew->setEnabled(tour_.registered && !hosting_);
    fillGrid();
    fillTables();
}

void TFTour::ButtonTopClick() {
    openTop();
}

void TFTour::Image3Click() {
    // With no help address configured the button does nothing.
    if (!helpAddress.isEmpty()) openUrl(helpAddress);
}

void TFTour::linkReady() {
    // The two programs have greeted each other: the game is on, the window closes.
    Timer1.stop();
    // confirmed_ is set before accept() so done() takes the confirmed branch.
    confirmed_ = true;
    waiting_->hide();
    accept();
}

void TFTour::done(int result) {
    // done() can be reached more than once; after the first time it only passes through.
    if (closed_) return QDialog::done(result);
    closed_ = true;
    Timer1.stop();
    // A greeting that arrives late can no longer accept a window that is closing.
    link_.onReady = nullptr;
    if (confirmed_) {
        // The game goes on over the connection; only the table is taken off the list.
        if (netRole_ == 1 || hosting_) tour_.closeTable([](bool) {});
        // A confirmed game always ends as Accepted, whatever result was passed in.
        return QDialog::done(QDialog::Accepted);
    }
    // A role without confirmation means a table still waiting for its guest or a connection still
    // being made.
    if (netRole_ != 0) {
        link_.close();
        if (hosting_) tour_.closeTable([](bool) {});
        // Leaving a table one opened or sat down at counts as a lost game. Before a guest came
        // there is no opponent's rating: the loss is counted as against an equal.
        const int own = static_cast<int>(std::nearbyint(tour_.player.Rating));
        // Example: own rating 1500.4 rounds to 1500; a host counts against 1500 too, while a guest
        // at a table showing 1620.6 counts against 1621.
        const int other = netRole_ == 2 ? static_cast<int>(std::nearbyint(tableRating_)) : own;
        tour_.recordGame(eloUpdate(own, other, 0));
        netRole_ = 0;
        hosting_ = false;
    }
    // Any unconfirmed close ends as Rejected, even when Accepted was passed in.
    QDialog::done(QDialog::Rejected);
}

}  // namespace chess
