/*
 * Shows one of three world lists as a single picture drawn into a label, with the entry count and
 * the user's own entries below it and three round selectors at its foot. load() raises a
 * generation number and fires three board requests: the list, the count, and the entries for the
 * nick and city. Each answer lowers the pending counter through setBusy and is dropped unless its
 * generation is still current; drawList() then repaints the whole picture from the stored state.
 * While any request is pending, the buttons are disabled, selector clicks are ignored and the
 * window refuses to close.
 */
#include "gui/formserverread.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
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
constexpr int ButtonWidth = 170;
constexpr int ButtonHeight = 34;
constexpr int ListTop = 34;       // the first row of the list
constexpr int CountTop = 240;     // "Number of games"
constexpr int OwnTop = 266;       // the heading of the user's own entries
constexpr int SelectorTop = 388;  // the selectors, 49 x 49
constexpr int SelectorSize = 49;
// Left edges of selectors 1 to 3 in picture coordinates; with SelectorSize 49 they cover x
// 213–261, 291–339 and 369–417, leaving gaps where selectorAt returns 0.
constexpr int SelectorLeft[3] = {213, 291, 369};

// Draws one row at y. The place number appears only when place is above 0, so own entries, which
// pass 0, get none. A flag is drawn only when texts[2] is found in the country tables, and the
// woman face only when texts[3] is exactly "W". The pen is green when own is set.
void drawEntry(QPainter& p, int y, int place, const MessageEntry& e, bool own) {
    const QFont font = cellHeightFont(QString::fromLatin1(ArialFamily), 17);
    p.setFont(font);
    p.setPen(own ? QColor(0x10, 0x60, 0x30) : QColor(0x20, 0x20, 0x20));
    if (place > 0)
        p.drawText(QRect(20, y, 36, TFormServerRead::RowPitch), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(place) + QLatin1Char('.'));
    if (const CountryEntry* country = CountryTables::find(e.texts[2]))
        p.drawImage(QPoint(66, y + 4), country->flagImage());
    const QString face = e.texts[3] == QLatin1StringView("W") ? QStringLiteral("FaceWoman16")
                                                              : QStringLiteral("FaceMan16");
    p.drawPixmap(QPoint(88, y + 2), QPixmap(QStringLiteral(":/icons/%1.png").arg(face)));
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(112, y, 190, TFormServerRead::RowPitch), Qt::AlignLeft | Qt::AlignVCenter,
               shownBoardText(e.texts[0]));
    p.setFont(font);
    p.drawText(QRect(310, y, 200, TFormServerRead::RowPitch), Qt::AlignLeft | Qt::AlignVCenter,
               shownBoardText(e.texts[1]));
    p.setFont(bold);
    p.drawText(QRect(510, y, 90, TFormServerRead::RowPitch), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(e.second));
}

}  // namespace

// Static, so the choice survives closing and reopening the window; FormShow resets any value
// outside 1..3 to 1.
int TFormServerRead::selectedList = 1;

int TFormServerRead::selectorAt(const QPoint& point) {
    // The point is in label coordinates. Example: (300, 400) has y inside 388..436 and x inside
    // 291..339, so it returns 2; (270, 400) lies in the gap between the first two selectors and
    // returns 0.
    if (point.y() < SelectorTop || point.y() >= SelectorTop + SelectorSize) return 0;
    for (int i = 0; i < 3; ++i)
        if (point.x() >= SelectorLeft[i] && point.x() < SelectorLeft[i] + SelectorSize)
            return i + 1;
    return 0;
}

TFormServerRead::TFormServerRead(GamesBoard& board, Settings& settings, QWidget* parent)
    : QDialog(parent), board_(board), settings_(settings) {
    setObjectName(QStringLiteral("TFormServerRead"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(Margin, Margin, ImageWidth, ImageHeight);
    // Mouse presses on the picture are caught by eventFilter and turned into Image1Click.
    image1_->installEventFilter(this);
    const QFont buttonFont = cellHeightFont(QString::fromLatin1(ComicFamily), 22);
    passport_ = new ColorButton(this);
    passport_->setObjectName(QStringLiteral("Button2"));
    ok_ = new ColorButton(this);
    ok_->setObjectName(QStringLiteral("Button1"));
    const int top = Margin + ImageHeight + 10;
    passport_->setGeometry(Margin + 60, top, ButtonWidth, ButtonHeight);
    ok_->setGeometry(Margin + ImageWidth - 60 - ButtonWidth, top, ButtonWidth, ButtonHeight);
    for (ColorButton* b : {passport_, ok_}) b->setFont(buttonFont);
    // 630 + 20 wide and 10 + 450 + 10 + 34 + 10 = 514 high.
    setFixedSize(ImageWidth + 2 * Margin, top + ButtonHeight + Margin);
    // Single-shot and restarted on each selector click, so the pressed look is cleared ten seconds
    // after the latest click.
    timer1_.setInterval(10000);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, &TFormServerRead::Timer1Timer);
    connect(passport_, &QPushButton::clicked, this, &TFormServerRead::Button2Click);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Default passport opener; Button2Click calls it only when it is set, so an empty function
    // skips the passport but still reloads.
    openPassport = [this] {
        TFormServerInfo info(settings_, this);
        info.exec();
    };
}

TFormServerRead::~TFormServerRead() = default;

void TFormServerRead::showEvent(QShowEvent* event) {
    FormShow();
    centreOverMainWindow(this);
    QDialog::showEvent(event);
}

void TFormServerRead::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

bool TFormServerRead::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image1_ && event->type() == QEvent::MouseButtonPress) {
        Image1Click(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Consuming the press keeps the label from handling it further; other events and objects
        // fall through to the base filter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormServerRead::FormShow() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::WorldTopTenCaption));
    passport_->setText(text(Word::Passport));
    ok_->setText(text(Word::OkButton));
    for (ColorButton* b : {passport_, ok_}) {
        b->setThemeColours(theme);
        setWidgetCharset(b, charset);
    }
    // Clamps a stray static value before load() uses it to choose the channel.
    if (selectedList < 1 || selectedList > 3) selectedList = 1;
    load();
}

void TFormServerRead::setBusy(bool busy) {
    // A counter rather than a flag, because load() issues three requests at once. Each true must
    // be paired with exactly one false, and the controls come back only when every answer is in.
    pending_ += busy ? 1 : -1;
    ok_->setEnabled(pending_ == 0);
    passport_->setEnabled(pending_ == 0);
    if (pending_ > 0)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFormServerRead::load() {
    // Answers of an earlier list that arrive late are dropped.
    const int number = ++loadNumber_;
    const int channel = worldListChannel(selectedList);
    // Old results are cleared and drawn at once, so the previous list disappears while the new one
    // loads.
    noConnect_ = false;
    entries_.clear();
    own_.clear();
    count_.reset();
    drawList();
    setBusy(true);
    board_.list(channel, this, [this, number](std::optional<QList<MessageEntry>> list) {
        // Runs before the stale check so a superseded answer still lowers the pending count;
        // otherwise the window would stay busy for good.
        setBusy(false);
        if (number != loadNumber_) return;
        // An empty optional means the request failed; only the main list sets noConnect_, so
        // failures of the count or own entries just leave those parts blank.
        noConnect_ = !list;
        entries_ = list.value_or(QList<MessageEntry>());
        drawList();
    });
    setBusy(true);
    board_.count(channel, this, [this, number](std::optional<int> n) {
        setBusy(false);
        if (number != loadNumber_) return;
        count_ = n;
        drawList();
    });
    setBusy(true);
    board_.listBy(channel, settings_.nick, settings_.city, this,
                  [this, number](std::optional<QList<MessageEntry>> list) {
                      setBusy(false);
                      if (number != loadNumber_) return;
                      own_ = list.value_or(QList<MessageEntry>());
                      drawList();
                  });
}

void TFormServerRead::drawList() {
    // Builds a fresh image from entries_, own_, count_, noConnect_, selectedList and pressed_ on
    // every call and hands it to the label; nothing is drawn on the widget itself.
    QImage img(ImageWidth, ImageHeight, QImage::Format_RGB32);
    img.fill(QColor(0xF6, 0xF3, 0xE8));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 24, true));
    p.setPen(QColor(0x1E, 0x3C, 0x72));
    p.drawText(QRect(0, 2, ImageWidth, 30), Qt::AlignCenter,
               text(Word::WorldTopTenCaption) + QStringLiteral("  ") +
                   QString::number(selectedList));
    if (noConnect_) {
        p.setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 30));
        p.setPen(QColor(0xB0, 0x20, 0x20));
        // The no-connection text takes the whole ten-row area in place of the entries.
        p.drawText(QRect(0, ListTop, ImageWidth, 10 * RowPitch), Qt::AlignCenter,
                   text(Word::NoConnect));
    } else {
        int row = 0;
        for (const MessageEntry& e : entries_) {
            if (row == 10) break;
            // Entries whose first text is "#" use neither a row nor a place number, so an entry
            // past the tenth can still be shown when one is skipped.
            if (e.texts[0] == QLatin1StringView("#")) continue;
            // Bands fall on odd rows, that is places 2, 4, 6 and so on.
            if (row % 2 == 1)
                p.fillRect(QRect(16, ListTop + row * RowPitch, ImageWidth - 32, RowPitch),
                           QColor(0xEA, 0xE3, 0xCC));
            // Row r sits at 34 + 20r, so place 10 spans y 214..233, just above the count line at
            // 240.
            drawEntry(p, ListTop + row * RowPitch, row + 1, e, false);
            ++row;
        }
    }
    const QFont label = cellHeightFont(QString::fromLatin1(ArialFamily), 18, true);
    p.setFont(label);
    p.setPen(QColor(0x1E, 0x3C, 0x72));
    // The count line is drawn only once the count has arrived.
    if (count_)
        p.drawText(QRect(20, CountTop, ImageWidth - 40, RowPitch), Qt::AlignLeft | Qt::AlignVCenter,
                   text(Word::NumberOfGames) + QStringLiteral(": ") + QString::number(*count_));
    p.setPen(QColor(0x90, 0x80, 0x60));
    p.drawLine(16, OwnTop - 3, ImageWidth - 16, OwnTop - 3);
    p.setPen(QColor(0x10, 0x60, 0x30));
    p.setFont(label);
    p.drawText(QRect(20, OwnTop, ImageWidth - 40, RowPitch), Qt::AlignLeft | Qt::AlignVCenter,
               text(Word::PassportNick) + QStringLiteral(": ") + settings_.nick +
                   QStringLiteral("    ") + text(Word::PassportCity) + QStringLiteral(": ") +
                   settings_.city);
    int row = 0;
    for (const MessageEntry& e : own_) {
        if (row == OwnRows) break;
        if (e.texts[0] == QLatin1StringView("#")) continue;
        // Own entries start one pitch below their heading, at y 286, 306, 326 and 346, with no
        // place number, and end above the selectors at 388.
        drawEntry(p, OwnTop + (row + 1) * RowPitch, 0, e, true);
        ++row;
    }
    // The selectors.
    p.setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 30, true));
    for (int i = 0; i < 3; ++i) {
        const QRect r(SelectorLeft[i], SelectorTop, SelectorSize, SelectorSize);
        // The current list's selector is drawn gold, and a just-pressed one gets a grey outline
        // until the timer fires.
        const bool current = selectedList == i + 1;
        const bool pressed = pressed_ == i + 1;
        QRadialGradient g(r.center(), SelectorSize / 2.0);
        g.setColorAt(0, current ? QColor(0xFF, 0xE0, 0x60) : QColor(0xB8, 0xD0, 0xF0));
        g.setColorAt(1, current ? QColor(0xC8, 0x90, 0x10) : QColor(0x30, 0x58, 0x98));
        p.setBrush(g);
        p.setPen(QPen(pressed ? QColor(0x80, 0x80, 0x80) : QColor(0x20, 0x20, 0x40), 2));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        p.setPen(current ? QColor(0x40, 0x20, 0x00) : Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(0x90, 0x80, 0x60));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    p.end();
    image1_->setPixmap(QPixmap::fromImage(img));
}

void TFormServerRead::Image1Click(const QPoint& point) {
    const int list = selectorAt(point);
    // A click does nothing outside the selectors, on the list already shown, or while answers are
    // pending, so a new load never starts on top of one in progress.
    if (list == 0 || list == selectedList || pending_ > 0) return;
    selectedList = list;
    pressed_ = list;
    timer1_.start();
    load();
}

void TFormServerRead::Button2Click() {
    if (pending_ > 0) return;
    if (openPassport) openPassport();
    // All three parts are read again, since the own entries depend on the nick and city that the
    // passport window may have changed.
    load();
}

void TFormServerRead::Timer1Timer() {
    // Clears the pressed look and redraws without reloading anything.
    pressed_ = 0;
    drawList();
}

void TFormServerRead::reject() {
    // Escape and the title-bar close are refused while requests are pending, so the window stays
    // open until every answer is in.
    if (pending_ == 0) QDialog::reject();
}

void TFormServerRead::closeEvent(QCloseEvent* event) {
    if (pending_ > 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace chess
