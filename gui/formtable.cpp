/*
 * Builds a fixed-size modal dialog of five member rows, each paired with a "?" results button,
 * plus new-player and cancel buttons, and refreshes their captions from the club table and the
 * login state on every show. A click on a member row or on new player goes through choose, which
 * asks the confirmMember hook and, only when it returns a name, records the mode and name and
 * accepts. run resets the result, centres the dialog, runs it modally and returns confirmed_.
 * While loggedIn reports true, row 5 stands for the online account instead: its row calls
 * onlineGame and records mode 10, and its "?" calls onlineResults.
 */
#include "formtable.h"

#include <QPainter>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "store/clubtable.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

// Layout in pixels; a row button is 400 - 2*14 - 44 - 8 = 320 wide, leaving room for its "?"
// button at the right edge.
constexpr int Width = 400;
constexpr int Margin = 14;
constexpr int RowHeight = 36;
constexpr int RowGap = 8;
constexpr int InfoWidth = 44;

}  // namespace

// Rows start at y = 14 and step by 36 + 8 = 44, so after five rows y = 234; the extra gap puts the
// bottom buttons at 242 and the dialog height at 242 + 36 + 14 = 292.
TFormTable::TFormTable(const ClubTable& club, QWidget* parent) : QDialog(parent), club_(club) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    const QFont font = cellHeightFont(QString::fromLatin1(ComicFamily), 24);
    int y = Margin;
    for (int k = 1; k <= 5; ++k) {
        auto* row = new ColorButton(this);
        row->setObjectName(QStringLiteral("CButton%1").arg(k));
        row->setGeometry(Margin, y, Width - 2 * Margin - InfoWidth - RowGap, RowHeight);
        auto* info = new ColorButton(QStringLiteral("?"), this);
        // Info buttons are named by letter, so row 1 gets "CButtonA" and row 5 gets "CButtonE".
        info->setObjectName(QStringLiteral("CButton%1").arg(QChar(u'A' + k - 1)));
        info->setGeometry(Width - Margin - InfoWidth, y, InfoWidth, RowHeight);
        for (ColorButton* b : {row, info}) b->setFont(font);
        // Each lambda captures its own 1-based k, so the handlers receive the row number, not an
        // array index.
        connect(row, &QPushButton::clicked, this, [this, k] { rowClick(k); });
        connect(info, &QPushButton::clicked, this, [this, k] { infoClick(k); });
        rows_[k - 1] = row;
        infos_[k - 1] = info;
        y += RowHeight + RowGap;
    }
    y += RowGap;
    // Two equal buttons share the width minus the margins and one gap: (400 - 28 - 8) / 2 = 182.
    const int half = (Width - 2 * Margin - RowGap) / 2;
    newPlayer_ = new ColorButton(this);
    newPlayer_->setObjectName(QStringLiteral("CButtonX"));
    newPlayer_->setGeometry(Margin, y, half, RowHeight);
    cancel_ = new ColorButton(this);
    cancel_->setObjectName(QStringLiteral("CButtonY"));
    cancel_->setGeometry(Margin + half + RowGap, y, half, RowHeight);
    for (ColorButton* b : {newPlayer_, cancel_}) b->setFont(font);
    connect(newPlayer_, &QPushButton::clicked, this, &TFormTable::CButtonXClick);
    connect(cancel_, &QPushButton::clicked, this, &TFormTable::CButtonYClick);
    setFixedSize(Width, y + RowHeight + Margin);
}

TFormTable::~TFormTable() = default;

// Rebuilds every caption and enabled state from the current club table, language, theme and login.
void TFormTable::FormShow() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::MembersOfClub));
    newPlayer_->setText(text(Word::NewPlayer));
    cancel_->setText(text(Word::Cancel));
    for (int k = 1; k <= 5; ++k) {
        const bool account = k == 5 && online();
        // A free local slot disables both its row and its "?" button, so neither can be clicked
        // for it.
        const bool taken = account || !club_.slot(k).isFree();
        rows_[k - 1]->setText(account ? (accountNick ? accountNick() : QString())
                              : taken ? club_.slot(k).memberName
                                      : text(Word::Freey));
        rows_[k - 1]->setEnabled(taken);
        infos_[k - 1]->setEnabled(taken);
    }
    for (ColorButton* b : rows_) b->setThemeColours(theme);
    for (ColorButton* b : infos_) b->setThemeColours(theme);
    for (ColorButton* b : {newPlayer_, cancel_}) b->setThemeColours(theme);
    for (ColorButton* b : rows_) setWidgetCharset(b, charset);
    for (ColorButton* b : {newPlayer_, cancel_}) setWidgetCharset(b, charset);
    // A long name or caption is shrunk to fit its button.
    for (ColorButton* b : rows_) {
        QFont f = cellHeightFont(QString::fromLatin1(ComicFamily), 24);
        f = withCharset(f, charset);
        while (f.pixelSize() > 10 && QFontMetrics(f).horizontalAdvance(b->text()) > b->width() - 12)
            f.setPixelSize(f.pixelSize() - 1);
        b->setFont(f);
    }
    for (ColorButton* b : {newPlayer_, cancel_}) {
        QFont f = withCharset(cellHeightFont(QString::fromLatin1(ComicFamily), 24), charset);
        while (f.pixelSize() > 10 && QFontMetrics(f).horizontalAdvance(b->text()) > b->width() - 12)
            f.setPixelSize(f.pixelSize() - 1);
        b->setFont(f);
    }
    update();
}

void TFormTable::showEvent(QShowEvent* event) {
    // Captions are set before the base show so the first paint already has them.
    FormShow();
    QDialog::showEvent(event);
}

bool TFormTable::run() {
    // Cleared on every run so a result from an earlier run cannot be reported again.
    confirmed_ = false;
    mode_ = 0;
    centreOverMainWindow(this);
    exec();
    return confirmed_;
}

// mode is 1-5 for a member row or 6 for a new member; without a hook, or when the hook returns no
// name, the dialog stays open and nothing is recorded.
void TFormTable::choose(int mode) {
    if (!confirmMember) return;
    const std::optional<QString> name = confirmMember(mode);
    if (!name) return;
    confirmed_ = true;
    mode_ = mode;
    userName_ = *name;
    accept();
}

void TFormTable::rowClick(int row) {
    // Also guards direct calls: out-of-range rows and disabled (free) rows are ignored.
    if (row < 1 || row > 5 || !rows_[row - 1]->isEnabled()) return;
    if (row == 5 && online()) {
        // Mode 10 marks the online game; when onlineGame is missing or refuses, the dialog stays
        // open and its rows are rebuilt.
        if (onlineGame && onlineGame()) {
            confirmed_ = true;
            mode_ = 10;
            userName_ = accountNick ? accountNick() : QString();
            accept();
        } else {
            FormShow();  // the login may have been dropped
        }
        return;
    }
    choose(row);
}

void TFormTable::infoClick(int row) {
    // Same guard as rowClick, so a free slot's results are never asked for.
    if (row < 1 || row > 5 || !infos_[row - 1]->isEnabled()) return;
    if (row == 5 && online()) {
        if (onlineResults) onlineResults();
        return;
    }
    if (showResults) showResults(row);
}

void TFormTable::CButtonXClick() {
    choose(6);
}

void TFormTable::CButtonYClick() {
    reject();
}

// The whole background is one theme gradient; the buttons draw over it.
void TFormTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

}  // namespace chess
