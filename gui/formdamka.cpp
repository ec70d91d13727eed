/*
 * Builds the promotion dialog, whose four buttons, letter keys and Enter all end in pick. pick
 * records the answer and ends exec with it. choose stores the piece set and colour, runs exec and
 * returns answer_; showEvent runs prepare first, so the sizes and pictures follow the values set
 * before showing. reject and closeEvent refuse to end the dialog until pick has set chosen_, so
 * Escape and the close button do nothing until a piece is chosen.
 */
#include "formdamka.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "dialogplacement.h"
#include "movewords.h"
#include "piecepictures.h"
#include "theme.h"

namespace chess {

namespace {

// Knight, bishop, rook, queen.
constexpr int ButtonKinds[4] = {2, 3, 4, 5};

}  // namespace

TFormDamka::TFormDamka(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setWindowTitle(QString());
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        // No button becomes the dialog's default, so Enter reaches keyPressEvent.
        button->setAutoDefault(false);
        button->setGeometry(5 + 75 * i, 5, 70, 70);
        // Button i answers i + 1: 1 knight through 4 queen.
        connect(button, &QPushButton::clicked, this, [this, i] { pick(i + 1); });
        buttons_[i] = button;
    }
    // The pictures come from piecePicture unless setPictureSource replaces it.
    source_ = piecePicture;
    setFixedSize(304, 81);
}

TFormDamka::~TFormDamka() = default;

int TFormDamka::promotedPiece(int answer) {
    // Answers 1 to 4 map to 12 to 15, for example 4 → 15; anything else gives 0.
    return answer >= 1 && answer <= 4 ? 11 + answer : 0;
}

int TFormDamka::choose(int pieceSet, int topSideColour) {
    pieceSet_ = pieceSet;
    topSideColour_ = topSideColour;
    exec();
    return answer_;
}

void TFormDamka::prepare() {
    chosen_ = false;
    answer_ = 0;
    QSize buttonSize(70, 70);
    // Sets 1 to 4 use 70×70 buttons in a 305×80 window; sets above 10 use 80×160 buttons 85 apart,
    // at x = 5, 90, 175 and 260, in a 345×170 window. Every other value, 0 and 5 to 10 included,
    // falls to the last branch.
    if (pieceSet_ >= 1 && pieceSet_ <= 4) {
        for (int i = 0; i < 4; ++i) buttons_[i]->setGeometry(5 + 75 * i, 5, 70, 70);
        setFixedSize(305, 80);
    } else if (pieceSet_ > 10) {
        buttonSize = QSize(80, 160);
        for (int i = 0; i < 4; ++i) buttons_[i]->setGeometry(5 + 85 * i, 5, 80, 160);
        setFixedSize(345, 170);
    } else {
        // Any other set keeps the window as it was designed.
        static constexpr int lefts[4] = {5, 80, 155, 230};
        for (int i = 0; i < 4; ++i) buttons_[i]->setGeometry(lefts[i], 5, 70, 70);
        setFixedSize(304, 81);
    }

    // The bottom side is White when the top side is Black (2), and Black when it is White (1).
    const bool white = topSideColour_ != 1;
    for (int i = 0; i < 4; ++i) {
        const QImage picture = source_ ? source_(pieceSet_, ButtonKinds[i], white) : QImage();
        buttons_[i]->setIcon(QIcon(QPixmap::fromImage(picture)));
        // Icons are kept 8 pixels smaller than the button, so 62×62 inside 70×70. A larger picture
        // is shrunk to that; a null picture just gets the full room.
        const QSize room = buttonSize - QSize(8, 8);
        buttons_[i]->setIconSize(picture.isNull() ? room : picture.size().boundedTo(room));
        buttons_[i]->setAccessibleName(pieceWord(ButtonKinds[i]));
    }

    const int theme = currentTheme();
    // The background is reloaded only when the theme changed; backgroundTheme_ starts at −1, so
    // the first prepare always loads it.
    if (theme != backgroundTheme_) {
        background_ = QPixmap(themeBackgroundPath(theme));
        backgroundTheme_ = theme;
    }
    centreOverMainWindow(this);
}

void TFormDamka::pick(int answer) {
    // chosen_ must be set before done() so that reject and closeEvent let the dialog end. done()
    // makes the answer exec's result too.
    chosen_ = true;
    answer_ = answer;
    done(answer);
}

void TFormDamka::reject() {
    if (!chosen_) return;
    QDialog::reject();
}

void TFormDamka::showEvent(QShowEvent* event) {
    prepare();
    QDialog::showEvent(event);
    // The queen button starts with the focus, so Enter alone picks the queen.
    buttons_[3]->setFocus(Qt::OtherFocusReason);
}

void TFormDamka::keyPressEvent(QKeyEvent* event) {
    // The letters of knight, bishop, rook and queen in English, Russian, German and French.
    static const QString letters[4] = {QStringLiteral("NSCК"), QStringLiteral("BLFС"),
                                       QStringLiteral("RTЛ"), QStringLiteral("QDФ")};
    const QString typed = event->text().toUpper();
    // Only one typed character without Ctrl or Alt counts, compared after upper-casing.
    if (typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (int i = 0; i < 4; ++i)
            if (letters[i].contains(typed[0])) {
                pick(i + 1);
                return;
            }
    }
    // focused ends at 4 when none of the buttons has the focus.
    int focused = 0;
    while (focused < 4 && focusWidget() != buttons_[focused]) ++focused;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Moving left wraps around: from button 0, (0 + 3) % 4 gives button 3. With no button
            // focused, left goes to 3 and right to 0.
            buttons_[focused == 4 ? 3 : (focused + 3) % 4]->setFocus(Qt::TabFocusReason);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            buttons_[focused == 4 ? 0 : (focused + 1) % 4]->setFocus(Qt::TabFocusReason);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // With no button focused, Enter or Space picks the queen (4).
            pick(focused == 4 ? 4 : focused + 1);
            return;
        default:
            // Other keys, Escape among them, go to QDialog, whose reject is refused here until a
            // choice is made.
            QDialog::keyPressEvent(event);
    }
}

void TFormDamka::closeEvent(QCloseEvent* event) {
    if (!chosen_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormDamka::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Used when the theme background could not be loaded.
    if (background_.isNull())
        painter.fillRect(rect(), themeColour(currentTheme(), 20));
    else
        painter.drawPixmap(0, 0, background_);
}

}  // namespace chess
