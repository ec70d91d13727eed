/*
 * Shows the service's world statistics in an eleven-row, two-column table under a drawn title
 * banner, with a button that sends one like. Each time the window is shown, FormShow resets the
 * captions and value cells and asks the session for the figures, filling the values when they
 * arrive. Sending a like may first ask an anonymous player for a nick; on success it updates the
 * like count and the last-like cells locally. setBusy counts the requests that are out, and while
 * any is pending the close button is off and the window refuses to close.
 */
#include "gui/tfstat.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "online/accountrules.h"
#include "online/onlinesession.h"
#include "store/wordtables.h"

namespace chess {

namespace {
// Row captions in table order: the first four rows take Stat1 to Stat4, and the remaining seven
// take StatX[0] to StatX[6].
const Word kRows[] = {Word::NumberOfStarts, Word::NumberOfUniqueStarts, Word::Likes,
                      Word::LastLike,       Word::PlayedGamesWithPc,    Word::ManWonQuantity,
                      Word::PcWonQuantity,  Word::DrawnGamesQuantity,   Word::ManWonScore,
                      Word::PcWonScore,     Word::PlayedGamesNet};

// Draws a 420 x 56 banner with a vertical gradient, then the title twice: first in translucent
// black offset by two pixels as a shadow, then in the second colour on top.
QPixmap headerPicture(const QString& title) {
    QPixmap pm(420, 56);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, QColor(0x1E, 0x3C, 0x72));
    g.setColorAt(1, QColor(0x2A, 0x52, 0x98));
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("Arial"), 20, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(pm.rect().translated(2, 2), Qt::AlignCenter, title);
    p.setPen(QColor(0xFF, 0xD7, 0x00));
    p.drawText(pm.rect(), Qt::AlignCenter, title);
    return pm;
}
}  // namespace

TFStat::TFStat(OnlineSession& online, QWidget* parent) : QDialog(parent), online_(online) {
    setObjectName(QStringLiteral("TFStat"));
    header_ = new QLabel(this);
    note_ = new QLabel(this);
    grid_ = new QTableWidget(11, 2, this);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setColumnWidth(0, 260);
    grid_->setColumnWidth(1, 140);
    // The width of 404 is the 260 + 140 column widths plus 4; the height is 11 rows of 26 plus 4,
    // which is 290.
    grid_->setFixedSize(404, 11 * 26 + 4);
    for (int r = 0; r < 11; ++r) grid_->setRowHeight(r, 26);
    like_ = new QPushButton(this);
    close_ = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(like_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(grid_);
    layout->addWidget(note_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(like_, &QPushButton::clicked, this, &TFStat::Button2Click);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // The default nick prompt, prefilled with the current nick; it returns nullopt when the user
    // cancels.
    askNick = [this](const QString& current) -> std::optional<QString> {
        bool ok = false;
        const QString nick = QInputDialog::getText(this, text(Word::AccountNick), QString(),
                                                   QLineEdit::Normal, current, &ok);
        if (!ok) return std::nullopt;
        return nick;
    };
}

void TFStat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFStat::reject() {
    if (pending_ == 0) QDialog::reject();
}

void TFStat::closeEvent(QCloseEvent* event) {
    // The answer of a request still out comes back to this window.
    if (pending_ > 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFStat::setBusy(bool busy) {
    // pending_ counts requests, so close stays disabled until every answer is back. The like
    // button follows only this call's own flag and liked_.
    pending_ += busy ? 1 : -1;
    close_->setEnabled(pending_ == 0);
    like_->setEnabled(!busy && !liked_);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFStat::FormShow() {
    setWindowTitle(text(Word::Statistics));
    note_->setText(text(Word::StatisticSinceVersion));
    header_->setPixmap(headerPicture(text(Word::WorldStats)));
    like_->setText(text(Word::ILikeThisGame));
    close_->setText(text(Word::Close));
    for (int r = 0; r < 11; ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(text(kRows[r])));
        grid_->setItem(r, 1, new QTableWidgetItem(QString()));
    }
    layout()->activate();
    adjustSize();
    // liked_ is re-read from alreadyLiked on every show, so the button stays off after a like has
    // been counted.
    liked_ = alreadyLiked();
    setBusy(true);
    online_.readStat([this](std::optional<TZarStat> s) {
        setBusy(false);
        if (!s) {
            // On failure only the first value cell reports no connection; the others stay blank.
            grid_->item(0, 1)->setText(text(Word::NoConnect));
            return;
        }
        const QString values[] = {QString::number(s->Stat1), QString::number(s->Stat2),
                                  QString::number(s->Stat3), s->Stat4};
        for (int r = 0; r < 4; ++r) grid_->item(r, 1)->setText(values[r]);
        for (int i = 0; i < 7; ++i) grid_->item(4 + i, 1)->setText(QString::number(s->StatX[i]));
    });
}

void TFStat::Button2Click() {
    if (liked_) return;
    QString nick = topTenNick();
    // Only the nick "Incognito" brings up the prompt; any other nick from topTenNick is sent as it
    // is.
    if (nick == QLatin1StringView("Incognito")) {
        for (;;) {
            const auto answer = askNick ? askNick(nick) : std::nullopt;
            if (!answer) return;
            // The prompt repeats until the answer is not rated 1 or the user cancels, so a nick
            // rated 2 (Cyrillic) is accepted; the accepted nick is cut to 12 characters.
            if (checkAccountText(*answer, TextKind::Nick) != 1) {
                nick = answer->left(12);
                break;
            }
        }
    }
    setBusy(true);
    online_.sendLike(nick, [this, nick](bool ok) {
        setBusy(false);
        if (!ok) return;
        liked_ = true;
        like_->setEnabled(false);
        QTableWidgetItem* likes = grid_->item(2, 1);
        // Adds one locally instead of re-reading the figures: "41" becomes "42", and a blank cell
        // counts as 0 and becomes "1".
        likes->setText(QString::number(likes->text().toInt() + 1));
        // Row 3 holds the last like, which now shows this nick.
        grid_->item(3, 1)->setText(nick);
        likeCounted(nick);
    });
}

}  // namespace chess
