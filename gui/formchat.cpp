/*
 * Builds the chat dialog and drives its requests to a GamesBoard. On show, FormShow sets the
 * captions and theme colours, restarts the timer, redraws the held entries and asks the board for
 * the list unless a request is already out. Every request raises pending_ through setBusy(true),
 * and its callback lowers it again, so the buttons, the edit, the cursor and closing all follow
 * whether an answer is still awaited. A sent message sets waitingForTimer_, and the edit stays
 * disabled until Timer1Timer clears it; the list is painted into one image that image1_ shows.
 */
#include "gui/formchat.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "gui/colorbutton.h"
#include "gui/countrytables.h"
#include "gui/dialogplacement.h"
#include "gui/fonts.h"
#include "gui/formserverinfo.h"
#include "gui/theme.h"
#include "store/settings.h"
#include "store/wordtables.h"

namespace chess {

namespace {

constexpr int Margin = 10;
constexpr int ListWidth = 600;
// ListHeight is 10 rows of 50 = 500, so EditTop = 520, ButtonTop = 558, Width = 620 and Height =
// 558 + 34 + 10 = 602.
constexpr int ListHeight = TFormChat::Rows * TFormChat::RowHeight;
constexpr int EditTop = Margin + ListHeight + 10;
constexpr int ButtonTop = EditTop + 38;
constexpr int ButtonWidth = 170;
constexpr int ButtonHeight = 34;
constexpr int Width = ListWidth + 2 * Margin;
constexpr int Height = ButtonTop + ButtonHeight + Margin;

// Paints one 50-pixel message row whose background alternates by index parity. texts[0] is drawn
// bold, then texts[6], then texts[1]; each one starts at the measured width of the one before plus
// 8 pixels. texts[5] goes on a second line below them.
void drawRow(QPainter& p, const QRect& row, const MessageEntry& e, int index) {
    p.fillRect(row, index % 2 == 0 ? QColor(0xF4, 0xF7, 0xFC) : QColor(0xDC, 0xE6, 0xF3));
    const int x = row.left() + 6;
    const int y = row.top();
    QFont small = cellHeightFont(QString::fromLatin1(ArialFamily), 17);
    p.setFont(small);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRect(x, y + 3, 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(e.first) + QLatin1Char('.'));
    // The flag is drawn only when texts[2] names a known country; otherwise the space stays empty.
    if (const CountryEntry* country = CountryTables::find(e.texts[2]))
        p.drawImage(QPoint(x + 44, y + 8), country->flagImage());
    // Only "M" picks the man icon; any other value, empty included, picks the woman icon.
    const QString face = e.texts[3] == QLatin1StringView("M") ? QStringLiteral("FaceMan16")
                                                              : QStringLiteral("FaceWoman16");
    p.drawPixmap(QPoint(x + 66, y + 5), QPixmap(QStringLiteral(":/icons/%1.png").arg(face)));
    QFont bold = small;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(0x10, 0x30, 0x80));
    const QString nick = shownBoardText(e.texts[0]);
    const int nickX = x + 88;
    p.drawText(QRect(nickX, y + 3, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, nick);
    // For example, with x = 6 the nick starts at 94, and a nick 60 pixels wide puts the next text
    // at 94 + 60 + 8 = 162.
    int after = nickX + QFontMetrics(bold).horizontalAdvance(nick) + 8;
    p.setFont(small);
    p.setPen(QColor(0x70, 0x70, 0x70));
    const QString stamp = shownBoardText(e.texts[6]);
    p.drawText(QRect(after, y + 3, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, stamp);
    after += QFontMetrics(small).horizontalAdvance(stamp) + 8;
    p.setPen(QColor(0x10, 0x60, 0x30));
    // The last text gets the rest of the row, up to its right edge.
    p.drawText(QRect(after, y + 3, row.right() - after, 20), Qt::AlignLeft | Qt::AlignVCenter,
               shownBoardText(e.texts[1]));
    p.setFont(cellHeightFont(QString::fromLatin1(ArialFamily), 19));
    p.setPen(Qt::black);
    p.drawText(QRect(x + 22, y + 25, row.width() - 34, 22), Qt::AlignLeft | Qt::AlignVCenter,
               shownBoardText(e.texts[5]));
}

}  // namespace

TFormChat::TFormChat(GamesBoard& board, Settings& settings, QWidget* parent)
    : QDialog(parent), board_(board), settings_(settings) {
    setObjectName(QStringLiteral("TFormChat"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(Margin, Margin, ListWidth, ListHeight);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(80);
    edit1_->setGeometry(Margin, EditTop, ListWidth, 28);
    edit1_->setFont(cellHeightFont(QString::fromLatin1(ArialFamily), 18));
    const QFont buttonFont = cellHeightFont(QString::fromLatin1(ComicFamily), 22);
    send_ = new ColorButton(this);
    send_->setObjectName(QStringLiteral("Button3"));
    passport_ = new ColorButton(this);
    passport_->setObjectName(QStringLiteral("Button2"));
    close_ = new ColorButton(this);
    close_->setObjectName(QStringLiteral("Button1"));
    // gap = (600 − 3·170) / 2 = 45, which puts the buttons at x = 10, 225 and 440; the last one
    // ends at 610, the list's right edge.
    const int gap = (ListWidth - 3 * ButtonWidth) / 2;
    ColorButton* buttons[3] = {send_, passport_, close_};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setFont(buttonFont);
        buttons[i]->setGeometry(Margin + i * (ButtonWidth + gap), ButtonTop, ButtonWidth,
                                ButtonHeight);
    }
    setFixedSize(Width, Height);
    // QTimer repeats by default, so Timer1Timer fires every 15 s whether or not a message was
    // sent.
    timer1_.setInterval(FloodIntervalMs);
    connect(&timer1_, &QTimer::timeout, this, &TFormChat::Timer1Timer);
    connect(send_, &QPushButton::clicked, this, &TFormChat::Button3Click);
    // Enter in the edit takes the same path as the Send button, and Button3Click's guard applies
    // to both.
    connect(edit1_, &QLineEdit::returnPressed, this, &TFormChat::Button3Click);
    connect(passport_, &QPushButton::clicked, this, &TFormChat::Button2Click);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // By default the passport runs the server-info window modally over this one; callers can
    // replace it.
    openPassport = [this] {
        TFormServerInfo info(settings_, this);
        info.exec();
    };
}

TFormChat::~TFormChat() = default;

BoardIdentity TFormChat::identity() const {
    return {settings_.nick, settings_.city, settings_.country, settings_.sex};
}

void TFormChat::showEvent(QShowEvent* event) {
    FormShow();
    centreOverMainWindow(this);
    QDialog::showEvent(event);
}

void TFormChat::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

void TFormChat::FormShow() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::ZarGamesChat));
    send_->setText(text(Word::Send));
    passport_->setText(text(Word::Passport));
    close_->setText(text(Word::Close));
    for (ColorButton* b : {send_, passport_, close_}) {
        b->setThemeColours(theme);
        setWidgetCharset(b, charset);
    }
    updateEdit();
    timer1_.start();
    drawList();
    // While a request is out, its callback redraws the list, so no second read is started.
    if (pending_ == 0) reloadList();
}

void TFormChat::updateEdit() {
    // The edit is usable only when the passport identity passes and no send is waiting for the
    // timer; Send also needs no request outstanding.
    const bool may = passportUsable(identity()) && !waitingForTimer_;
    edit1_->setEnabled(may);
    send_->setEnabled(may && pending_ == 0);
}

void TFormChat::setBusy(bool busy) {
    // A counter, not a flag: each setBusy(true) must be matched by one setBusy(false). While it is
    // above zero, Close and Passport are disabled and the edit is read-only.
    pending_ += busy ? 1 : -1;
    close_->setEnabled(pending_ == 0);
    passport_->setEnabled(pending_ == 0);
    edit1_->setReadOnly(pending_ > 0);
    updateEdit();
    if (pending_ > 0)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFormChat::reloadList() {
    setBusy(true);
    // An empty optional means the read failed. The list then shows "No Connect", and the old
    // entries are dropped so stale messages are not shown.
    board_.list(ChatChannel, this, [this](std::optional<QList<MessageEntry>> list) {
        setBusy(false);
        noConnect_ = !list;
        entries_ = list.value_or(QList<MessageEntry>());
        drawList();
    });
}

void TFormChat::drawList() {
    QImage img(ListWidth, ListHeight, QImage::Format_RGB32);
    img.fill(QColor(0xF4, 0xF7, 0xFC));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (noConnect_) {
        p.setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 30));
        p.setPen(QColor(0xB0, 0x20, 0x20));
        p.drawText(img.rect(), Qt::AlignCenter, text(Word::NoConnect));
    } else {
        int row = 0;
        for (const MessageEntry& e : entries_) {
            // At most Rows messages are drawn. Entries whose texts[0] is "#" are skipped without
            // using a row, so with one "#" among the first 11 entries those 11 fill all 10 rows.
            if (row == Rows) break;
            if (e.texts[0] == QLatin1StringView("#")) continue;
            drawRow(p, QRect(0, row * RowHeight, ListWidth, RowHeight), e, row);
            ++row;
        }
        // The rows left over get the same alternating colours as drawRow, so an empty list still
        // looks striped.
        for (; row < Rows; ++row)
            p.fillRect(QRect(0, row * RowHeight, ListWidth, RowHeight),
                       row % 2 == 0 ? QColor(0xF4, 0xF7, 0xFC) : QColor(0xDC, 0xE6, 0xF3));
    }
    p.setPen(QColor(0x60, 0x70, 0x90));
    // The rectangle is shrunk by one pixel so its right and bottom lines fall inside the 600×500
    // image.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    p.end();
    image1_->setPixmap(QPixmap::fromImage(img));
}

void TFormChat::Button3Click() {
    if (!edit1_->isEnabled() || pending_ > 0 || waitingForTimer_) return;
    // sendChat returns whether a request actually went out. Only then is pending_ raised, because
    // the callback always lowers it.
    const bool asked =
        board_.sendChat(identity(), edit1_->text(), now(), this, [this](bool sent) {
            setBusy(false);
            // On failure the text stays in the edit and no wait starts, so the user can try again
            // at once.
            if (!sent) {
                message(text(Word::UnableToSendMessage));
                return;
            }
            edit1_->clear();
            // The next message waits for a whole period of the timer.
            waitingForTimer_ = true;
            // Restarting the timer makes the wait a full 15 s from this send, not from the last
            // tick.
            timer1_.start();
            updateEdit();
            send_->hide();
            reloadList();
        });
    if (asked) setBusy(true);
}

// Refused while a request is out; afterwards the edit state is checked again, since the passport
// may have changed the identity.
void TFormChat::Button2Click() {
    if (pending_ > 0) return;
    if (openPassport) openPassport();
    updateEdit();
}

void TFormChat::Timer1Timer() {
    waitingForTimer_ = false;
    updateEdit();
    // Send was hidden after a message went out and reappears only once the edit may be used again.
    if (edit1_->isEnabled()) send_->show();
}

void TFormChat::reject() {
    // Escape does nothing while a request is out.
    if (pending_ == 0) QDialog::reject();
}

void TFormChat::closeEvent(QCloseEvent* event) {
    // The answer of a request still out comes back to this window.
    if (pending_ > 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace chess
