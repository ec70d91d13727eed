/*
 * Shows a modal message box with a picture at the top left, up to three word-wrapped lines of
 * text, and an Ok button along the bottom. The third line is underlined and can be clicked. The
 * constructor builds every widget once, and setLines only stores the strings. prepare runs from
 * showEvent each time the window appears: it copies the stored strings into the labels, sets theme
 * colours and character sets, and sizes the window from the text. A left click on the third label
 * reaches eventFilter, which passes the trimmed link to the replaceable opener callback.
 */
#include "formlink.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "gifanimation.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

constexpr int FontHeight = 20;
constexpr int ButtonHeight = 32;
constexpr int TextTop = 10;
constexpr int LineGap = 2;
// These flags match the labels' own alignment and word wrap, so the height measured in prepare is
// the height the label draws.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

TFormLink::TFormLink(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    picture_ = new GifAnimation(this);
    const QFont font = cellHeightFont(QString::fromLatin1(ComicFamily), FontHeight, true);
    for (int i = 0; i < 3; ++i) {
        lines_[i] = new QLabel(this);
        lines_[i]->setTextFormat(Qt::PlainText);
        lines_[i]->setWordWrap(true);
        lines_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lines_[i]->setFont(font);
    }
    QFont linkFont = font;
    linkFont.setUnderline(true);
    // Only the third label is underlined, shows a pointing hand and is watched by eventFilter,
    // which makes it the link.
    lines_[2]->setFont(linkFont);
    lines_[2]->setCursor(Qt::PointingHandCursor);
    lines_[2]->installEventFilter(this);
    ok_ = new ColorButton(QStringLiteral("Ok"), this);
    ok_->setFont(font);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // setLinkOpener can replace this default. eventFilter checks for an empty function before
    // calling it.
    opener_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

TFormLink::~TFormLink() = default;

void TFormLink::showMessage(QWidget* parent, const QString& line1, const QString& line2,
                            const QString& link) {
    // A fresh window each time; it is gone once closed.
    TFormLink window(parent);
    window.setLines(line1, line2, link);
    window.exec();
}

// Only stores the strings. The labels take them in prepare, so new text set while the window is
// visible appears at the next show.
void TFormLink::setLines(const QString& line1, const QString& line2, const QString& link) {
    texts_[0] = line1;
    texts_[1] = line2;
    texts_[2] = link;
}

QUrl TFormLink::linkUrl(const QString& link) {
    // fromUserInput gives scheme-less host text an http scheme, so a bare host name still opens in
    // the browser.
    return QUrl::fromUserInput(link.trimmed());
}

void TFormLink::prepare() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::TheMessage));

    // Width from the widest line; a line wider than the screen allows wraps instead.
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
        setWidgetCharset(lines_[i], charset);
        widest = qMax(widest, QFontMetrics(lines_[i]->font()).horizontalAdvance(texts_[i]));
    }
    const int width = widest + TextLeft;
    // Worked example: a widest line of 300 gives width 359, which is at least 350, so the client
    // width is 409. A widest line of 200 gives 259, so the minimum of 400 applies.
    int clientWidth = width >= 350 ? width + 50 : MinimumWidth;
    int maxWidth = 1200;
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        maxWidth = qMax(MinimumWidth, screen->availableGeometry().width() - 40);
    clientWidth = qMin(clientWidth, maxWidth);
    // Leaves 10 pixels on the right. A 400-wide window gives labels 400 - 59 - 10 = 331 pixels.
    const int textWidth = clientWidth - TextLeft - 10;

    int y = TextTop;
    for (int i = 0; i < 3; ++i) {
        QLabel* label = lines_[i];
        label->setText(texts_[i]);
        QPalette palette = label->palette();
        // Colour 4 marks the link and colour 5 the plain lines. The colour is set before the empty
        // check, so hidden labels are coloured too.
        palette.setColor(QPalette::WindowText, themeColour(theme, i == 2 ? 4 : 5));
        label->setPalette(palette);
        // An empty line is hidden and takes no vertical space, so the next line moves up into its
        // place.
        if (texts_[i].isEmpty()) {
            label->hide();
            continue;
        }
        // The 100000-pixel height means only the width limits wrapping, so the result is the full
        // wrapped height.
        const int height = QFontMetrics(label->font())
                               .boundingRect(QRect(0, 0, textWidth, 100000), TextFlags, texts_[i])
                               .height();
        label->setGeometry(TextLeft, y, textWidth, height);
        label->show();
        y += height + LineGap;
    }

    // The default picture is used only if none was set. Each show restarts the animation from
    // frame 0.
    if (!picture_->hasPicture()) picture_->setPicture(QStringLiteral("GZnak1"));
    picture_->move(8, 8);
    picture_->jumpToFrame(0);
    picture_->start();

    const int textBottom = qMax(y, picture_->y() + picture_->height());
    // Worked example: with text ending at 56 and the picture above that, the height is 56 + 8 + 32
    // + 5 = 101. Very short content still gets 90.
    const int clientHeight = qMax(MinimumHeight, textBottom + 8 + ButtonHeight + 5);
    setFixedSize(clientWidth, clientHeight);
    setWidgetCharset(ok_, charset);
    ok_->setThemeColours(theme);
    ok_->setGeometry(5, clientHeight - 5 - ButtonHeight, clientWidth - 10, ButtonHeight);
    centreOverMainWindow(this);
}

void TFormLink::showEvent(QShowEvent* event) {
    // Recomputing on every show picks up the current theme, language and texts before the base
    // class shows the window.
    prepare();
    QDialog::showEvent(event);
    ok_->setFocus();
}

void TFormLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

bool TFormLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lines_[2] && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !texts_[2].isEmpty() && opener_)
            opener_(linkUrl(texts_[2]));
        // The release on the link label is consumed whatever the button, so the label itself never
        // sees it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace chess
