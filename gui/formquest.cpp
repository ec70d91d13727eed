/*
 * Builds and runs the modal question dialog. ask() stores the kind and runs exec(); showEvent
 * calls prepare(), which styles the widgets, picks one of three layouts by the kind's group,
 * starts the picture and resets the answer to 0. Each button calls choose(), which stores 1 or 2
 * and ends the dialog, and ask() returns that stored answer. Until a button has set the answer,
 * reject() and closeEvent refuse to close. The static helpers turn a kind into its text, picture
 * and stop frame without needing a dialog instance.
 */
#include "formquest.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "gifanimation.h"
#include "store/wordtables.h"
#include "theme.h"
#include "zarlabel.h"

namespace chess {

namespace {

constexpr int ButtonHeight = 36;
constexpr int TextFontHeight = 24;
// The break between the two parts of the leave questions.
const QString LineBreak = QStringLiteral("\n\r");

// Selects the layout: Result uses one large centred label and two buttons, TopTen uses two large
// labels and one button, and Question uses the wrapping plain label.
enum class Group { Result, TopTen, Question };

// Every number not listed here, unknown kinds included, falls into Question; prepare() only calls
// this after isKnownKind has passed.
Group groupOf(int kind) {
    if (kind == 1 || kind == 2 || kind == 18) return Group::Result;
    if (kind == 3 || kind == 4) return Group::TopTen;
    return Group::Question;
}

// The Result kinds 1, 2 and 18 are not listed, so they get two buttons ("Ok" and "To menu"), as do
// the leave and offer questions.
bool isOneButton(int kind) {
    return kind == 3 || kind == 4 || kind == 11 || (kind >= 15 && kind <= 17) || kind == 19 ||
           kind == 20;
}

bool isLeave(int kind) {
    return kind >= 5 && kind <= 10;
}

// What a label shows of a text with the LF CR break: one line break.
QString shown(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('\r'));
    return out;
}

}  // namespace

TFormQuest::TFormQuest(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    picture_ = new GifAnimation(this);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    large1_ = new TZarLabel(this);
    large2_ = new TZarLabel(this);
    button1_ = new ColorButton(this);
    button2_ = new ColorButton(this);
    // Both buttons get the same pointer rule; prepare() clears their pointer mark each time the
    // dialog is shown.
    for (ColorButton* button : {button1_, button2_}) button->setPointerRule(true);
    // The lambdas pass the button's number, which becomes the answer that ask() returns.
    connect(button1_, &QPushButton::clicked, this, [this] { choose(1); });
    connect(button2_, &QPushButton::clicked, this, [this] { choose(2); });
}

TFormQuest::~TFormQuest() = default;

bool TFormQuest::isKnownKind(int kind) {
    return kind >= 1 && kind <= 20;
}

bool TFormQuest::hasTwoButtons(int kind) {
    return isKnownKind(kind) && !isOneButton(kind);
}

// Kinds 3 and 4 put their numbers after the LF CR break, so layoutTopTen can split the text into
// two lines. For example, kind 3 with score 120 and place 4 gives the top-ten line, a break, then
// "Score: 120; Place: 4" in the current language's words. An unknown kind returns an empty string.
QString TFormQuest::questionText(int kind, int score, int place) {
    switch (kind) {
        case 1:
            return text(Word::YouHaveWon);
        case 2:
            return text(Word::YouHaveLost);
        case 18:
            return text(Word::DrawnGameExclaimed);
        case 3:
            return text(Word::GotInTop10) + LineBreak + text(Word::Score) + QStringLiteral(": ") +
                   QString::number(score) + QStringLiteral("; ") + text(Word::Place) +
                   QStringLiteral(": ") + QString::number(place);
        case 4:
            return text(Word::NotGotInTop10) + LineBreak + text(Word::Score) +
                   QStringLiteral(": ") + QString::number(score) + QStringLiteral("; ") +
                   text(Word::OurRegrets);
        case 5:
            return text(Word::LeaveGame);
        case 6:
            return text(Word::LeaveGame) + LineBreak + text(Word::GameCountsLost);
        case 7:
            return text(Word::LeaveGame) + LineBreak + text(Word::ScoreWillBeLost);
        case 8:
            return text(Word::LeaveToMenu);
        case 9:
            return text(Word::LeaveToMenu) + LineBreak + text(Word::GameCountsLost);
        case 10:
            return text(Word::LeaveToMenu) + LineBreak + text(Word::ScoreWillBeLost);
        case 11:
            return text(Word::ThreeIdenticalCourses);
        case 12:
            return text(Word::WishToSurrender);
        case 13:
            return text(Word::WishToOfferDraw);
        case 14:
            return text(Word::AgreeToDraw);
        case 15:
            return text(Word::OpponentSurrendered);
        case 16:
            return text(Word::OpponentAgreedDraw);
        case 17:
            return text(Word::OpponentDisagreedDraw);
        case 19:
            return text(Word::YourTimeIsUp);
        case 20:
            return text(Word::OpponentTimeExpired);
        default:
            return QString();
    }
}

QString TFormQuest::pictureName(int kind) {
    switch (kind) {
        case 1:
        case 18:
            return QStringLiteral("GWin");
        case 2:
            return QStringLiteral("GWon");
        case 3:
            return QStringLiteral("GSafeMBg");
        case 4:
            return QStringLiteral("GSafeEBg");
        case 5:
        case 6:
        case 7:
            return QStringLiteral("GExit2");
        case 8:
        case 9:
        case 10:
            return QStringLiteral("GBack");
        case 12:
        case 13:
        case 14:
            return QStringLiteral("GZnak2");
        default:
            // Kinds 11, 15-17, 19 and 20 share the last picture; only an unknown kind gets an
            // empty name.
            return isKnownKind(kind) ? QStringLiteral("GZnak1") : QString();
    }
}

// Only the result and top-ten kinds stop; kind 18 also gets -1, but prepare() never starts its
// animation.
int TFormQuest::stopFrame(int kind) {
    if (kind == 1 || kind == 2) return 14;
    if (kind == 3 || kind == 4) return 10;
    return -1;
}

void TFormQuest::setScore(int score, int place) {
    score_ = score;
    place_ = place;
}

int TFormQuest::ask(int kind) {
    // An unknown kind returns before exec(), so nothing is shown and kind_ keeps its previous
    // value.
    if (!isKnownKind(kind)) return 0;
    kind_ = kind;
    exec();
    // exec()'s own result is not used; answer_ was set by choose(), or reset to 0 by prepare() on
    // show.
    return answer_;
}

void TFormQuest::prepare() {
    const Language language = currentLanguage();
    const int charset = charsetFor(language);
    const int theme = currentTheme();
    setWindowTitle(text(Word::TheMessage));

    // This font is the default for both large labels; layoutResult and layoutTopTen replace it
    // with point-sized fonts.
    const QFont textFont = cellHeightFont(QString::fromLatin1(ComicFamily), TextFontHeight);
    for (ColorButton* button : {button1_, button2_}) {
        button->setFont(textFont);
        setWidgetCharset(button, charset);
        button->setThemeColours(theme);
        button->clearPointerMark();
    }
    text_->setFont(textFont);
    setWidgetCharset(text_, charset);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, themeColour(theme, 5));
    text_->setPalette(palette);
    for (TZarLabel* label : {large1_, large2_}) {
        label->setLabelFont(textFont);
        label->setCharset(charset);
        label->setFontColor(themeColour(theme, 4));
    }

    // Clearing first means an unknown kind, which skips the block below, shows no picture left
    // over from the previous question.
    picture_->clear();
    if (isKnownKind(kind_)) {
        switch (groupOf(kind_)) {
            case Group::Result:
                layoutResult();
                break;
            case Group::TopTen:
                layoutTopTen();
                break;
            case Group::Question:
                layoutQuestion();
                break;
        }
        picture_->setPicture(pictureName(kind_));
        picture_->setStopFrame(stopFrame(kind_));
        // The drawn game shows the first frame of the winner's picture, standing still.
        if (kind_ != 18) picture_->start();
    }
    centreOverMainWindow(this);
    // The answer is reset last, after the layout, so the close guards in reject() and closeEvent
    // hold until a button is pressed.
    answer_ = 0;
}

void TFormQuest::layoutResult() {
    setFixedSize(470, 130);
    picture_->move(5, 35);
    text_->hide();
    large2_->hide();
    large1_->show();
    large1_->setLabelFont(pointFont(QString::fromLatin1(ComicFamily), 24));
    large1_->setCaption(questionText(kind_));
    large1_->setAlign(1);
    // The label is placed, shrunk to fit 330 pixels, then resized again, because shrinking can
    // change textHeight() and the box must follow the new height.
    large1_->setGeometry(120, 15, 330, large1_->textHeight() + 4);
    shrinkToWidth(large1_, 330);
    large1_->resize(330, large1_->textHeight() + 4);
    button1_->setText(QStringLiteral("Ok"));
    button2_->setText(text(Word::ToMenu));
    button1_->setGeometry(120, 80, 160, ButtonHeight);
    button2_->setGeometry(290, 80, 160, ButtonHeight);
    button2_->show();
}

void TFormQuest::layoutTopTen() {
    setFixedSize(560, 150);
    picture_->move(10, 10);
    text_->hide();
    // QStringList::value returns an empty string for a missing index, so a text without a break
    // gives an empty second label instead of failing.
    const QStringList lines = questionText(kind_, score_, place_).split(LineBreak);
    const QFont font = pointFont(QString::fromLatin1(ComicFamily), 16);
    int y = 15;
    for (int i = 0; i < 2; ++i) {
        TZarLabel* label = i == 0 ? large1_ : large2_;
        label->show();
        label->setLabelFont(font);
        label->setCaption(lines.value(i));
        label->setAlign(0);
        label->setGeometry(150, y, 410, label->textHeight() + 4);
        shrinkToWidth(label, 400);
        label->resize(410, label->textHeight() + 4);
        // The first line sits at y 15 and the second at y 50.
        y = 50;
    }
    button1_->setText(QStringLiteral("Ok"));
    button1_->setGeometry(200, 100, 310, ButtonHeight);
    button2_->hide();
}

void TFormQuest::layoutQuestion() {
    const bool oneButton = isOneButton(kind_);
    // For example, a leave kind gives left 120 and width 370; a two-button non-leave question
    // gives left 95 and width 395; a one-button kind gives left 70 and width 420.
    const int left = oneButton ? 70 : isLeave(kind_) ? 120 : 95;
    const int width = 500 - left - 10;
    picture_->move(isLeave(kind_) ? QPoint(10, 25) : QPoint(20, 5));
    large1_->hide();
    large2_->hide();
    text_->show();
    text_->setText(shown(questionText(kind_)));

    // The buttons sit at y 60; a text that needs more than the two lines above them pushes them
    // and the bottom of the window down, so nothing is hidden behind the buttons.
    const int needed = QFontMetrics(text_->font())
                           .boundingRect(QRect(0, 0, width, 10000),
                                         Qt::TextWordWrap | Qt::AlignLeft, text_->text())
                           .height();
    // With the minimum height of 50, the buttons sit at 60 and the window is 60 + 36 + 14 = 110
    // high, which matches the 110 floor; a taller text makes both grow.
    const int textHeight = qMax(50, needed);
    text_->setGeometry(left, 10, width, textHeight);
    const int buttonTop = 10 + textHeight;
    setFixedSize(500, qMax(110, buttonTop + ButtonHeight + 14));

    if (oneButton) {
        button1_->setText(QStringLiteral("Ok"));
        // One button is indented 30 pixels on each side, so left 70 and width 420 give x 100 and
        // width 360.
        button1_->setGeometry(left + 30, buttonTop, width - 60, ButtonHeight);
        button2_->hide();
    } else {
        // Half the text width is rounded, then 10 is taken off for the gap. Width 370 gives
        // buttons 175 wide at x 120 and x 305; width 395 gives 197.5, rounded to 198, so the
        // buttons are 188 wide at x 95 and x 293.
        const int buttonWidth = roundHalfEven(width / 2.0) - 10;
        button1_->setText(text(Word::Yes));
        button2_->setText(text(Word::No));
        button1_->setGeometry(left, buttonTop, buttonWidth, ButtonHeight);
        button2_->setGeometry(left + buttonWidth + 10, buttonTop, buttonWidth, ButtonHeight);
        button2_->show();
    }
}

void TFormQuest::choose(int answer) {
    // answer_ is set before done() so that closeEvent, if reached while the dialog closes, sees a
    // given answer and lets it close.
    answer_ = answer;
    done(answer);
}

void TFormQuest::reject() {
    // Escape and the close box: only an answer closes the dialog.
    if (answer_ == 0) return;
    QDialog::reject();
}

// prepare() runs before the base show, so the size, layout and centring are settled before the
// window first appears; focus then goes to the first button.
void TFormQuest::showEvent(QShowEvent* event) {
    prepare();
    QDialog::showEvent(event);
    button1_->setFocus();
}

void TFormQuest::hideEvent(QHideEvent* event) {
    // Clearing the picture on hide stops its animation while the dialog is not visible.
    picture_->clear();
    QDialog::hideEvent(event);
}

void TFormQuest::closeEvent(QCloseEvent* event) {
    // The close box is ignored while no answer has been given, the same rule reject() applies to
    // Escape.
    if (answer_ == 0) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormQuest::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

}  // namespace chess
