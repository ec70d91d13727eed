/*
 * Shows a read-only ten-row, six-column table of the tournament's best players with a label
 * holding the total player count, both filled asynchronously from TournamentClient. Each show
 * clears the table and calls readLists, which sends the top-ten and count requests and raises
 * pending_ by two; each callback lowers it by one, so busy() stays true until both have answered.
 * The callbacks hold a QPointer and return early if the dialog has been destroyed. The picture
 * button asks again, hiding itself until a single-shot ten-second timer shows it.
 */
#include "gui/formtourtop10.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/countrytables.h"
#include "online/replyreaders.h"
#include "online/tournamentclient.h"
#include "store/wordtables.h"

namespace chess {

namespace {

constexpr int kRows = 10;
constexpr int kColumns = 6;

// The window's title, drawn in one language like the other online windows' titles.
QPixmap titlePicture(const QString& title, int width) {
    // A 52-pixel banner: a vertical green gradient with the title drawn twice, first as a
    // translucent dark shadow shifted 2 px right and down, then in gold on top.
    QPixmap pm(width, 52);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 52);
    g.setColorAt(0, QColor(0x12, 0x4A, 0x2C));
    g.setColorAt(1, QColor(0x1E, 0x6E, 0x44));
    p.fillRect(pm.rect(), g);
    p.setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(pm.rect().translated(2, 2), Qt::AlignCenter, title);
    p.setPen(QColor(0xFF, 0xD7, 0x00));
    p.drawText(pm.rect(), Qt::AlignCenter, title);
    return pm;
}

// A 12-pixel dot inset by 1 px: pink for 'W', blue for any other character.
QIcon sexIcon(QChar sex) {
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(sex == QLatin1Char('W') ? QColor(0xE0, 0x50, 0x90) : QColor(0x30, 0x70, 0xD0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(pm.rect().adjusted(1, 1, -1, -1));
    return QIcon(pm);
}

}  // namespace

TFormTourTop10::TFormTourTop10(TournamentClient& tour, QWidget* parent)
    : QDialog(parent), tour_(tour) {
    setObjectName(QStringLiteral("TFormTourTop10"));
    header_ = new QLabel(this);
    image_ = new QToolButton(this);
    image_->setIcon(QIcon(QStringLiteral(":/icons/Tour48.png")));
    image_->setIconSize(QSize(40, 40));
    image_->setAutoRaise(true);
    grid_ = new QTableWidget(kRows, kColumns, this);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setIconSize(QSize(16, 11));
    // Column widths sum to 586, plus 4 for the frame gives a 590-wide grid; the height is 10 * 26
    // + 4 = 264.
    const int widths[kColumns] = {36, 130, 170, 130, 40, 80};
    int total = 4;
    for (int c = 0; c < kColumns; ++c) {
        grid_->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    for (int r = 0; r < kRows; ++r) grid_->setRowHeight(r, 26);
    grid_->setFixedSize(total, kRows * 26 + 4);
    total_ = new QLabel(this);
    auto* close = new QPushButton(QStringLiteral("Ok"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(image_, &QToolButton::clicked, this, &TFormTourTop10::ImageClick);
    timer1_.setInterval(10000);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, [this] { image_->show(); });

    auto* top = new QHBoxLayout;
    top->addWidget(header_);
    top->addWidget(image_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(total_);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    layout->addLayout(bottom);
    // The dialog takes exactly the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The banner is 590 - 50 = 540 wide, leaving room beside it for the picture button.
    header_->setPixmap(titlePicture(QStringLiteral("Tournament Top Ten"), total - 50));
}

void TFormTourTop10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFormTourTop10::FormShow() {
    setWindowTitle(QStringLiteral("Tournament Top Ten"));
    total_->setText(text(Word::TotalPlayers) + QStringLiteral(": "));
    // clearContents drops the items but keeps the ten rows and their sizes; the layout is re-run
    // because the total label's text changed.
    grid_->clearContents();
    layout()->activate();
    adjustSize();
    readLists();
}

void TFormTourTop10::ImageClick() {
    image_->hide();
    timer1_.start();
    readLists();
}

void TFormTourTop10::readLists() {
    // Raised before either request goes out, so busy() is true from the moment of the call.
    pending_ += 2;
    tour_.readTopTen([this,
                      self = QPointer<TFormTourTop10>(this)](std::optional<QList<TZarTour>> list) {
        // this is used only after the guard, since the reply may come after the dialog is gone.
        if (!self) return;
        // Counted even on failure, so busy() clears whether or not the list came.
        --pending_;
        // On failure the rows already in the table are left as they are.
        if (!list) return;
        const int language = int(currentLanguage());
        int row = 0;
        for (const TZarTour& t : *list) {
            // row counts only written rows, so entries with nick "#" are skipped without using up
            // a place: for [A, "#", B], A is place 1 and B is place 2. At most ten rows are
            // written.
            if (row == kRows) break;
            if (t.Nick == QLatin1StringView("#")) continue;
            // An unknown country code shows as its raw text with no flag.
            const CountryEntry* country = CountryTables::find(t.Country);
            auto* place = new QTableWidgetItem(QString::number(row + 1));
            place->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(row, 0, place);
            grid_->setItem(row, 1, new QTableWidgetItem(t.Nick));
            grid_->setItem(row, 2,
                           country ? new QTableWidgetItem(country->icon(), country->name(language))
                                   : new QTableWidgetItem(t.Country));
            grid_->setItem(row, 3, new QTableWidgetItem(t.City));
            grid_->setItem(row, 4, new QTableWidgetItem(sexIcon(t.Sex), QString(t.Sex)));
            auto* rating = new QTableWidgetItem(reply::writeTourNumber(t.Rating));
            rating->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, 5, rating);
            ++row;
        }
    });
    tour_.readCount([this, self = QPointer<TFormTourTop10>(this)](std::optional<int> count) {
        if (!self) return;
        --pending_;
        // A missing count shows the no-connection word after the label's prefix.
        total_->setText(text(Word::TotalPlayers) + QStringLiteral(": ") +
                        (count ? QString::number(*count) : text(Word::NoConnect)));
        // Re-run so the label can grow to fit the number.
        layout()->activate();
    });
}

}  // namespace chess
