/*
 * Lays out the About or the Dedication dialog from the current theme and language each time it is
 * shown. The constructor creates the child widgets once. prepare sets their fonts, colours, texts
 * and places from top to bottom, carrying a y coordinate down the window so the credits (About
 * only) and the Ok button follow the fader; it then fixes the window's size and centres it.
 * paintEvent fills the theme gradient and fires the first-paint callback once.
 */
#include "formabout.h"

#include <QLabel>
#include <QPainter>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "gifanimation.h"
#include "store/wordtables.h"
#include "textfader.h"
#include "theme.h"
#include "zarlabel.h"

#ifndef CHESS_VERSION
// A build that does not define the version shows "0".
#define CHESS_VERSION "0"
#endif

namespace chess {

namespace {

constexpr int Width = 560;
constexpr int Margin = 16;
constexpr int ButtonHeight = 32;
// The left edge of the title and the subtitle, to the right of the picture.
constexpr int TextLeft = 150;

}  // namespace

TFormAbout::TFormAbout(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    picture_ = new GifAnimation(this);
    picture_->setPicture(kind_ == About ? QStringLiteral("GLarezR") : QStringLiteral("GRose"));
    title_ = new TZarLabel(this);
    title_->setAlign(0);
    title_->setGrad(true);
    subtitle_ = new QLabel(this);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    subtitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fader_ = new TTextFader(this);
    fader_->setTransparent(true);
    fader_->setWordWrap(true);
    fader_->setAlignment(Qt::AlignCenter);
    fader_->setLineDelay(2500);
    fader_->setFadeDelay(30);
    fader_->setFadeStep(4);
    if (kind_ == About) {
        // The credits label exists only in the About window; in the Dedication window the pointer
        // stays null, which prepare checks.
        credits_ = new QLabel(this);
        credits_->setTextFormat(Qt::PlainText);
        credits_->setWordWrap(true);
        credits_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    ok_ = new ColorButton(QStringLiteral("Ok"), this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

TFormAbout::~TFormAbout() = default;

QString TFormAbout::version() {
    return QString::fromLatin1(CHESS_VERSION);
}

QStringList TFormAbout::faderLines() const {
    if (kind_ == Dedication)
        return text(Word::DedicationText).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Five fader lines, the third joining the author's name and place.
    return {text(Word::AboutRights), text(Word::AboutProgrammer),
            text(Word::AuthorName) + QStringLiteral(", ") + text(Word::AuthorPlace),
            text(Word::AboutWebSite), text(Word::AboutMail)};
}

QStringList TFormAbout::creditLines() {
    return {text(Word::AboutCreditSpeech), text(Word::AboutCreditFlags),
            text(Word::AboutCreditFonts), text(Word::AboutCreditQt)};
}

void TFormAbout::prepare() {
    // Read on every prepare, and showEvent calls prepare, so a changed theme or language shows the
    // next time the window opens.
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(kind_ == About ? Word::About : Word::Dedication));

    picture_->move(Margin, Margin);
    picture_->jumpToFrame(0);
    picture_->start();

    QFont titleFont(QString::fromLatin1(ComicFamily));
    titleFont.setBold(true);
    titleFont.setPixelSize(34);
    title_->setLabelFont(titleFont);
    title_->setCharset(charset);
    title_->setFontColor(themeColour(theme, 1));
    title_->setColorTo(themeColour(theme, 3));
    title_->setCaption(text(kind_ == About ? Word::Chess : Word::Dedication));
    // The title has 560 - 150 - 16 = 394 pixels; shrinkToWidth then lowers the 34-pixel font until
    // the caption fits, stopping at 8.
    title_->setGeometry(TextLeft, Margin, Width - TextLeft - Margin, 46);
    shrinkToWidth(title_, Width - TextLeft - Margin);

    const QFont textFont = cellHeightFont(QString::fromLatin1(ComicFamily), 20, true);
    subtitle_->setFont(textFont);
    setWidgetCharset(subtitle_, charset);
    QPalette palette = subtitle_->palette();
    palette.setColor(QPalette::WindowText, themeColour(theme, 5));
    subtitle_->setPalette(palette);
    subtitle_->setText(kind_ == About ? text(Word::AboutVersion).arg(version()) +
                                            QStringLiteral("\n") + text(Word::ReleaseDate)
                                      : text(Word::AuthorName));
    subtitle_->setGeometry(TextLeft, Margin + 50, Width - TextLeft - Margin, 50);

    // The fader starts below the picture, counting at least 100 pixels for it; with a smaller
    // picture it starts at 16 + 100 + 8 = 124.
    const int pictureBottom = Margin + qMax(picture_->height(), 100);
    const int faderHeight = kind_ == About ? 64 : 96;
    fader_->setFont(
        withCharset(cellHeightFont(QString::fromLatin1(ComicFamily), 22, true), charset));
    fader_->setTextColour(themeColour(theme, 4));
    fader_->setGeometry(Margin, pictureBottom + 8, Width - 2 * Margin, faderHeight);
    fader_->setLines(faderLines());
    fader_->setActive(true);
    // QRect::bottom is the last row, so an About fader at 124 and 64 high gives y = 124 + 63 + 10
    // = 197.
    int y = fader_->geometry().bottom() + 10;

    if (credits_) {
        QFont small = cellHeightFont(QString::fromLatin1(ComicFamily), 17, false);
        credits_->setFont(small);
        setWidgetCharset(credits_, charset);
        credits_->setPalette(palette);
        QStringList lines{text(Word::AboutCredits)};
        for (const QString& line : creditLines()) lines << QStringLiteral("\u2022 ") + line;
        credits_->setText(lines.join(QLatin1Char('\n')));
        const int width = Width - 2 * Margin;
        // Measured at the label's width in a box 10000 pixels tall, so the wrapped text's height
        // sets the label's height.
        const int height = QFontMetrics(credits_->font())
                               .boundingRect(QRect(0, 0, width, 10000),
                                             Qt::AlignLeft | Qt::TextWordWrap, credits_->text())
                               .height();
        credits_->setGeometry(Margin, y, width, height + 4);
        // The label gets 4 pixels of slack, and the next item starts 10 pixels below it.
        y += height + 14;
    }

    ok_->setFont(textFont);
    setWidgetCharset(ok_, charset);
    ok_->setThemeColours(theme);
    ok_->setGeometry(Margin, y, Width - 2 * Margin, ButtonHeight);
    // The window ends 8 pixels below the button; centring comes after, so it uses the final size.
    setFixedSize(Width, y + ButtonHeight + Margin / 2);
    centreOverMainWindow(this);
}

void TFormAbout::showEvent(QShowEvent* event) {
    // prepare runs before the base showEvent, so the layout is in place when the window appears.
    prepare();
    QDialog::showEvent(event);
    ok_->setFocus();
}

void TFormAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
    // painted_ makes onFirstPaint fire only on the dialog's first paint, and only when a callback
    // is set.
    if (!painted_) {
        painted_ = true;
        if (onFirstPaint) onFirstPaint();
    }
}

}  // namespace chess
