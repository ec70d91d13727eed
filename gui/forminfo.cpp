/*
 * Builds the records dialog. showRecords sets the kind and runs exec; showEvent then calls
 * prepare, which sets the caption and picture, renders the rows() of the current kind into a
 * cached image and sizes the window around the picture, the table and the Ok button. paintEvent
 * only draws the theme gradient and that image. rows reads from the tables given by setTables, any
 * of which may be null; hideEvent clears the picture, and prepare sets it again on the next show.
 */
#include "forminfo.h"

#include <QFontMetrics>
#include <QPainter>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "gifanimation.h"
#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

constexpr int TableFontHeight = 22;
constexpr int ColumnGap = 18;
constexpr int ButtonHeight = 32;

// Columns drawn right-aligned: numbers.
bool rightAligned(int kind, int column) {
    // Kind 1 right-aligns columns 0 and 2; kinds 2 and 4 right-align column 3 onward; kind 3
    // right-aligns column 1. All other columns are left-aligned.
    switch (kind) {
        case 1:
            return column == 0 || column == 2;
        case 2:
            return column >= 3;
        case 3:
            return column == 1;
        case 4:
            return column >= 3;
        default:
            return false;
    }
}

QStringList historyRow(const HistoryEntry& entry, bool engine) {
    // A free entry gives an empty list, so its row draws nothing. For example, 3 wins against 1
    // shows "3 : 1", and games get parentheses.
    if (entry.free) return {};
    QStringList row{entry.date, entry.userName, entry.opponentName,
                    QStringLiteral("%1 : %2").arg(entry.userWins).arg(entry.opponentWins),
                    QStringLiteral("(%1)").arg(entry.games)};
    // The depth column is added only for the engine history.
    if (engine) row << text(Word::Depth) + QString::number(entry.depth);
    return row;
}

}  // namespace

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    picture_ = new GifAnimation(this);
    ok_ = new ColorButton(QStringLiteral("Ok"), this);
    ok_->setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 22));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

TFormInfo::~TFormInfo() = default;

// Any kind outside 1 to 4 gets an empty name.
QString TFormInfo::pictureName(int kind) {
    switch (kind) {
        case 1:
            return QStringLiteral("GSafeMBg");
        case 2:
            return QStringLiteral("GRose");
        case 3:
            return QStringLiteral("GInfo");
        case 4:
            return QStringLiteral("GUCI");
        default:
            return QString();
    }
}

void TFormInfo::setTables(const ClubTable* club, const HistoryTable* network,
                          const HistoryTable* engine) {
    club_ = club;
    network_ = network;
    engine_ = engine;
}

void TFormInfo::showRecords(int kind) {
    // An unknown kind leaves kind_ unchanged and shows nothing.
    if (!isKnownKind(kind)) return;
    kind_ = kind;
    exec();
}

QString TFormInfo::caption() const {
    switch (kind_) {
        case 1:
            return text(Word::Champions);
        case 2:
            return text(Word::HistoryOfNetworkGames);
        case 3: {
            // Without a club table the caption is the label alone.
            const QString name = club_ ? club_->slot(memberSlot_).memberName : QString();
            return text(Word::InformationAboutPlayer) + name;
        }
        case 4:
            return text(Word::HistoryOfUciGames);
        default:
            return QString();
    }
}

std::vector<QStringList> TFormInfo::rows() const {
    // Always exactly Rows lists. A kind with no table, or an unknown kind, leaves all ten empty.
    std::vector<QStringList> rows(Rows);
    switch (kind_) {
        case 1:
            for (int i = 0; i < Rows; ++i) {
                rows[i] << QString::number(i + 1) + QLatin1Char('.');
                // A free slot or a missing club keeps the rank number and puts two empty strings
                // after it.
                if (club_ && !club_->topTen()[i].free)
                    rows[i] << club_->topTen()[i].name << QString::number(club_->topTen()[i].score);
                else
                    rows[i] << QString() << QString();
            }
            break;
        case 2:
        case 4: {
            const HistoryTable* table = kind_ == 2 ? network_ : engine_;
            if (!table) break;
            for (int i = 0; i < Rows; ++i) rows[i] = historyRow(table->entries()[i], kind_ == 4);
            break;
        }
        case 3: {
            static constexpr Word labels[Rows] = {Word::InTotalRounds,     Word::InTotalPrizes,
                                                  Word::InTotalPenalties,  Word::InTotalDrawnGames,
                                                  Word::GeneralScore,      Word::RoundsInCycle,
                                                  Word::PrizesInCycle,     Word::PenaltiesInCycle,
                                                  Word::DrawnGamesInCycle, Word::ScoreInCycle};
            const ClubRecord* member = club_ ? &club_->slot(memberSlot_) : nullptr;
            // For a missing or free member every label is still listed, with an empty value.
            const bool known = member && !member->isFree();
            const int values[Rows] = {
                known ? member->games : 0,       known ? member->wins : 0,
                known ? member->losses : 0,      known ? member->draws : 0,
                known ? member->score : 0,       known ? member->seriesGames : 0,
                known ? member->seriesWins : 0,  known ? member->seriesLosses : 0,
                known ? member->seriesDraws : 0, known ? member->seriesScore : 0};
            for (int i = 0; i < Rows; ++i)
                rows[i] << text(labels[i]) << (known ? QString::number(values[i]) : QString());
            break;
        }
        default:
            break;
    }
    return rows;
}

QColor TFormInfo::rowColour(int theme, int row) {
    // Dark at the top, lighter towards the bottom.
    const QColor from = theme == 1 ? QColor(170, 0, 0) : QColor(0, 0, 170);
    const QColor to = theme == 1 ? QColor(235, 110, 40) : QColor(40, 120, 235);
    // Linear blend from the top colour to the bottom colour; row is clamped to 0 to 9. In a theme
    // other than 1, row 0 gives (0,0,170), row 9 gives (40,120,235), and row 3 (t = 1/3) gives red
    // 13.33 → 13, green 40, blue 191.67 → 192.
    const double t = std::clamp(row, 0, Rows - 1) / double(Rows - 1);
    auto mix = [t](int a, int b) { return roundHalfEven(a + (b - a) * t); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

QImage TFormInfo::drawTable(const std::vector<QStringList>& rows) const {
    const QFont font =
        withCharset(cellHeightFont(QString::fromLatin1(ComicFamily), TableFontHeight, true),
                    charsetFor(currentLanguage()));
    const QFontMetrics metrics(font);
    std::vector<int> widths;
    for (const QStringList& row : rows) {
        // Rows may have different column counts. Each column is as wide as its widest text in any
        // row.
        if (widths.size() < static_cast<size_t>(row.size())) widths.resize(row.size(), 0);
        for (int c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths[c], metrics.horizontalAdvance(row.at(c)));
    }
    int width = 2;
    for (int w : widths) width += w + ColumnGap;
    // Width = 2 + Σ(width + 18), at least 200. Columns of 100 and 40 give 178, raised to 200.
    // Height is 10·25 + 4 = 254.
    width = qMax(width, 200);
    QImage image(width, Rows * RowPitch + 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const int theme = currentTheme();
    const QColor shadow(80, 80, 80);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int x = 0;
        const int top = r * RowPitch;
        for (int c = 0; c < rows[r].size(); ++c) {
            const QRect cell(x, top, widths[c], RowPitch);
            const int flags = (rightAligned(kind_, c) ? Qt::AlignRight : Qt::AlignLeft) |
                              Qt::AlignVCenter | Qt::TextSingleLine;
            painter.setPen(shadow);
            // The shadow is drawn 1 pixel down and right first, and the coloured text is drawn
            // over it.
            painter.drawText(cell.translated(1, 1), flags, rows[r].at(c));
            painter.setPen(rowColour(theme, r));
            painter.drawText(cell, flags, rows[r].at(c));
            x += widths[c] + ColumnGap;
        }
    }
    return image;
}

void TFormInfo::prepare() {
    const int theme = currentTheme();
    setWindowTitle(caption());
    picture_->setPicture(pictureName(kind_));
    picture_->setStopFrame(-1);
    picture_->move(10, 10);
    picture_->start();

    table_ = drawTable(rows());
    // The table starts 15 pixels right of the picture, which counts as at least 64 wide: a
    // 48-pixel picture at x = 10 puts the table at x = 89.
    tablePos_ = QPoint(picture_->x() + qMax(64, picture_->width()) + 15, 10);
    // The window is at least 420 wide; its height leaves 10 pixels, the 32-pixel button and 10
    // more below the taller of picture and table.
    const int clientWidth = qMax(420, tablePos_.x() + table_.width() + 10);
    const int contentBottom =
        qMax(picture_->y() + picture_->height(), tablePos_.y() + table_.height());
    const int clientHeight = contentBottom + 10 + ButtonHeight + 10;
    setFixedSize(clientWidth, clientHeight);

    setWidgetCharset(ok_, charsetFor(currentLanguage()));
    ok_->setThemeColours(theme);
    // The Ok button is 140 wide, 10 pixels from the right and bottom edges.
    ok_->setGeometry(clientWidth - 10 - 140, clientHeight - 10 - ButtonHeight, 140, ButtonHeight);
    centreOverMainWindow(this);
    update();
}

void TFormInfo::showEvent(QShowEvent* event) {
    prepare();
    QDialog::showEvent(event);
    ok_->setFocus();
}

void TFormInfo::hideEvent(QHideEvent* event) {
    picture_->clear();
    QDialog::hideEvent(event);
}

void TFormInfo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
    painter.drawImage(tablePos_, table_);
}

}  // namespace chess
