/*
 * Lets the user send a finished series score under the passport identity kept in the settings,
 * then shows the place it took. drawPassport fills five label rows with the nick, the country with
 * its flag, the city, the score and the place, and through updateSend decides whether Send is
 * enabled. Button1Click posts the score, and after a success sent_ stays set for the life of the
 * window, so Send stays disabled. While the post is pending, setBusy disables every button and the
 * window refuses to close.
 */
#include "gui/formserverwrite.h"

#include <QCloseEvent>
#include <QLabel>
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
constexpr int Width = 460;
constexpr int Margin = 14;
constexpr int LabelWidth = 170;
constexpr int RowTop = 64;
constexpr int RowPitch = 34;
constexpr int ButtonWidth = 132;
constexpr int ButtonHeight = 34;
}  // namespace

// Set by both run() and showEvent, so only the first window shown in the run can open the passport
// on its own.
bool TFormServerWrite::shownBefore = false;

TFormServerWrite::TFormServerWrite(GamesBoard& board, Settings& settings, int seriesScore,
                                   QWidget* parent)
    : QDialog(parent), board_(board), settings_(settings), score_(seriesScore) {
    setObjectName(QStringLiteral("TFormServerWrite"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    header_ = new QLabel(this);
    header_->setGeometry(Margin, 12, Width - 2 * Margin, 40);
    header_->setAlignment(Qt::AlignCenter);
    header_->setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 30, true));
    const QFont labelFont = cellHeightFont(QString::fromLatin1(ComicFamily), 21);
    const QFont valueFont = cellHeightFont(QString::fromLatin1(ArialFamily), 20, true);
    // Five rows 34 px apart from y 64 (64, 98, 132, 166, 200): nick, country, city, score, place.
    for (int i = 0; i < 5; ++i) {
        const int y = RowTop + i * RowPitch;
        labels_[i] = new QLabel(this);
        labels_[i]->setFont(labelFont);
        labels_[i]->setGeometry(Margin, y, LabelWidth, 28);
        values_[i] = new QLabel(this);
        values_[i]->setFont(valueFont);
        values_[i]->setGeometry(Margin + LabelWidth + 8, y, Width - 2 * Margin - LabelWidth - 8,
                                28);
    }
    flag_ = new QLabel(this);
    flag_->setGeometry(Margin + LabelWidth + 8, RowTop + RowPitch + 8, 16, 11);
    // The flag sits at the start of the country value (x 192, y 106), so the country text is
    // shifted 24 px right to clear it.
    values_[1]->setGeometry(values_[1]->geometry().adjusted(24, 0, 0, 0));
    // 64 + 5 × 34 + 12 = 246.
    const int buttonTop = RowTop + 5 * RowPitch + 12;
    const QFont buttonFont = cellHeightFont(QString::fromLatin1(ComicFamily), 22);
    send_ = new ColorButton(this);
    send_->setObjectName(QStringLiteral("Button1"));
    passport_ = new ColorButton(this);
    passport_->setObjectName(QStringLiteral("Button2"));
    close_ = new ColorButton(this);
    close_->setObjectName(QStringLiteral("Button3"));
    // (460 − 28 − 396) / 2 = 18, so the buttons start at x 14, 164 and 314.
    const int gap = (Width - 2 * Margin - 3 * ButtonWidth) / 2;
    ColorButton* buttons[3] = {send_, passport_, close_};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setFont(buttonFont);
        buttons[i]->setGeometry(Margin + i * (ButtonWidth + gap), buttonTop, ButtonWidth,
                                ButtonHeight);
    }
    setFixedSize(Width, buttonTop + ButtonHeight + Margin);
    connect(send_, &QPushButton::clicked, this, &TFormServerWrite::Button1Click);
    connect(passport_, &QPushButton::clicked, this, &TFormServerWrite::Button2Click);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    openPassport = [this] {
        TFormServerInfo info(settings_, this);
        info.exec();
    };
}

TFormServerWrite::~TFormServerWrite() = default;

BoardIdentity TFormServerWrite::identity() const {
    return {settings_.nick, settings_.city, settings_.country, settings_.sex};
}

int TFormServerWrite::run() {
    const bool first = !shownBefore;
    shownBefore = true;
    // first is taken before the flag is set, so only the first run() can open the passport, and
    // only while the nick is exactly "Incognito". It opens before exec, so showEvent draws the
    // edited identity.
    if (first && settings_.nick == QLatin1StringView("Incognito") && openPassport) openPassport();
    return exec();
}

void TFormServerWrite::showEvent(QShowEvent* event) {
    // Also marks the flag when the window is shown without going through run().
    shownBefore = true;
    FormShow();
    centreOverMainWindow(this);
    QDialog::showEvent(event);
}

void TFormServerWrite::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

void TFormServerWrite::FormShow() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::WorldTopTenCaption));
    send_->setText(text(Word::Send));
    passport_->setText(text(Word::Passport));
    close_->setText(text(Word::Close));
    for (ColorButton* b : {send_, passport_, close_}) {
        b->setThemeColours(theme);
        setWidgetCharset(b, charset);
    }
    // This order matches the values_ indices that drawPassport fills.
    const Word captions[5] = {Word::PassportNick, Word::PassportCountry, Word::PassportCity,
                              Word::YourScore, Word::YourPlace};
    for (int i = 0; i < 5; ++i) {
        labels_[i]->setText(text(captions[i]) + QLatin1Char(':'));
        QPalette p = labels_[i]->palette();
        p.setColor(QPalette::WindowText, themeColour(theme, 5));
        labels_[i]->setPalette(p);
        setWidgetCharset(labels_[i], charset);
    }
    drawPassport();
}

void TFormServerWrite::drawPassport() {
    const int theme = currentTheme();
    QPalette hp = header_->palette();
    hp.setColor(QPalette::WindowText, themeColour(theme, 5));
    header_->setPalette(hp);
    header_->setText(text(Word::WorldTopTenCaption));
    values_[0]->setText(settings_.nick);
    const CountryEntry* country = CountryTables::find(settings_.country);
    flag_->setPixmap(country ? QPixmap::fromImage(country->flagImage()) : QPixmap());
    // A country code not found in the tables gets no flag and shows the stored code as text.
    values_[1]->setText(country ? country->name(static_cast<int>(currentLanguage()))
                                : settings_.country);
    values_[2]->setText(settings_.city);
    values_[3]->setText(QString::number(score_));
    // A dash is shown until a post succeeds.
    values_[4]->setText(place_ ? QString::number(*place_) : QStringLiteral("-"));
    for (QLabel* v : values_) {
        QPalette p = v->palette();
        p.setColor(QPalette::WindowText, themeColour(theme, 5));
        v->setPalette(p);
    }
    updateSend();
}

void TFormServerWrite::updateSend() {
    // Send is enabled only before a successful post, with nothing pending, and when
    // passportSendable accepts the current identity.
    send_->setEnabled(!sent_ && pending_ == 0 && passportSendable(identity()));
}

void TFormServerWrite::setBusy(bool busy) {
    pending_ += busy ? 1 : -1;
    passport_->setEnabled(pending_ == 0);
    close_->setEnabled(pending_ == 0);
    updateSend();
    if (pending_ > 0)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFormServerWrite::Button1Click() {
    // The same checks as updateSend, because this public method can also be called directly, not
    // only through the button.
    if (sent_ || pending_ > 0 || !passportSendable(identity())) return;
    setBusy(true);
    board_.postSeriesScore(identity(), score_, this, [this](std::optional<int> place) {
        // sent_ is set before setBusy(false), whose updateSend then already keeps Send disabled; a
        // failed post leaves sent_ false, so Send is enabled again for another try.
        if (place) {
            sent_ = true;
            place_ = place;
        }
        setBusy(false);
        if (!place) {
            message(text(Word::UnableToWriteResult));
            return;
        }
        // Redraws so the place row shows the place returned.
        drawPassport();
    });
}

void TFormServerWrite::Button2Click() {
    if (pending_ > 0) return;
    if (openPassport) openPassport();
    // Redrawn because the passport window may have changed the nick, country or city, which also
    // rechecks whether Send is allowed.
    drawPassport();
}

void TFormServerWrite::reject() {
    // Escape and the title-bar close are refused while the post is pending.
    if (pending_ == 0) QDialog::reject();
}

void TFormServerWrite::closeEvent(QCloseEvent* event) {
    if (pending_ > 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace chess
