#include "gamescreen.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

#include "fonts.h"
#include "store/boardgeometry.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

// The figures' pictures of each colour scheme: the user's, then the opponent's.
const char* const kFigures[4][2] = {
    {"GPopR", "GPopW"}, {"GPopR", "GPopB"}, {"GPopF", "GPopY"}, {"GPopR", "GPopB"}};

}  // namespace

GameScreen::GameScreen(ArtStore& art, QWidget* parent) : QWidget(parent), art_(art) {
    setFixedSize(900, 600);
    board_ = new BoardView(art_, this);
    material_ = new MaterialPanel(art_, this);
    hand_ = new GifAnimation(this);
    hand_->setPicture(QStringLiteral("GHand"));
    for (auto*& f : figures_) f = new GifAnimation(this);
    name_ = makeLabel(22);
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setAttribute(Qt::WA_StyledBackground);
    score_ = makeLabel(22);
    score_->setParent(panel1_);
    time_ = makeLabel(18);
    message_ = makeLabel(34);
    message_->setGrad(true);
    message_->hide();
    opening_ = makeLabel(18);
    opening_->hide();
    for (TZarLabel* l : {name_, score_, time_, message_, opening_}) {
        l->setAlign(1);
        l->setCaption(QString());
    }
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->hide();
    moves_ = new QListWidget(this);
    moves_->setObjectName(QStringLiteral("Memo1"));
    moves_->setSelectionMode(QAbstractItemView::NoSelection);
    moves_->setFocusPolicy(Qt::NoFocus);
    chat_ = new QListWidget(this);
    chat_->setObjectName(QStringLiteral("Memo2"));
    chat_->setSelectionMode(QAbstractItemView::NoSelection);
    chat_->setFocusPolicy(Qt::NoFocus);
    chatInput_ = new QLineEdit(this);
    chatInput_->setMaxLength(20);
    // The chat belongs to network games.
    chat_->setEnabled(false);
    chatInput_->setEnabled(false);
    moveBox_ = new QLineEdit(this);
    moveBox_->setObjectName(QStringLiteral("MoveBox"));
    moveBox_->setMaxLength(12);
    lastMove_ = new QLabel(this);
    lastMove_->setObjectName(QStringLiteral("LastMove"));
    lastMove_->setTextFormat(Qt::PlainText);
    QFont listFont(QStringLiteral("DejaVu Sans Mono"));
    listFont.setPixelSize(13);
    moves_->setFont(listFont);
    for (int i = 0; i < 7; ++i) {
        buttons_[i] = new ColorButton(this);
        // Every button but the score button acts only under the pointer.
        buttons_[i]->setPointerRule(i > 0);
    }
    setFigureScheme(0);
    setTheme(0);
    applyLanguage();
}

TZarLabel* GameScreen::makeLabel(int pixelSize) {
    auto* l = new TZarLabel(this);
    l->setProperty("pixelSize", pixelSize);
    return l;
}

void GameScreen::applyLabelFonts() {
    for (TZarLabel* l : {name_, score_, time_, message_, opening_}) fitLabel(l);
}

void GameScreen::setCaption(TZarLabel* label, const QString& caption) {
    label->setCaption(caption);
    fitLabel(label);
}

void GameScreen::fitLabel(TZarLabel* label) {
    // The label's own size where the text fits, smaller where a narrow column or a low row
    // would cut it.
    QFont f(QString::fromLatin1(ComicFamily));
    f.setBold(true);
    int size = label->property("pixelSize").toInt();
    f.setPixelSize(size);
    label->setLabelFont(f);
    label->setCharset(charsetFor(currentLanguage()));
    while (size > 10 && label->width() > 0 &&
           (label->textWidth() + 6 > label->width() || label->textHeight() + 4 > label->height())) {
        f.setPixelSize(--size);
        label->setLabelFont(f);
        label->setCharset(charsetFor(currentLanguage()));
    }
}

void GameScreen::setTheme(int theme) {
    theme_ = theme;
    background_ = QImage(themeBackgroundPath(theme)).scaled(size());
    const QColor labelColour = themeColour(theme, 4);
    for (TZarLabel* l : {name_, score_, time_, opening_}) l->setFontColor(labelColour);
    message_->setFontColor(themeColour(theme, 1));
    message_->setColorTo(themeColour(theme, 3));
    panel1_->setStyleSheet(QStringLiteral("#Panel1 { background: rgba(255,255,255,150);"
                                          " border: 2px solid %1; border-radius: 8px; }")
                               .arg(themeColour(theme, 12).name()));
    const QString list = QStringLiteral(
                             "QListWidget { background: rgba(255,255,255,215);"
                             " color: %1; border: 1px solid %2; }")
                             .arg(themeColour(theme, 8).name(), themeColour(theme, 12).name());
    moves_->setStyleSheet(list);
    chat_->setStyleSheet(list);
    lastMove_->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,255,215); color: %1;"
                                            " border: 1px solid %2; padding-left: 3px; }")
                                 .arg(themeColour(theme, 8).name(), themeColour(theme, 12).name()));
    progress_->setStyleSheet(
        QStringLiteral("QProgressBar { background: #f4f4f4; border: 1px solid"
                       " %1; border-radius: 3px; } QProgressBar::chunk {"
                       " background: %2; }")
            .arg(themeColour(theme, 12).name(), themeColour(theme, 17).name()));
    for (ColorButton* b : buttons_) b->setThemeColours(theme);
    update();
}

void GameScreen::setTitle(const QImage& title) {
    title_ = title;
    update();
}

void GameScreen::setFigureScheme(int scheme) {
    if (scheme < 0 || scheme > 3) scheme = 0;
    for (int i = 0; i < 2; ++i) {
        const int frame = figures_[i]->hasPicture() ? figures_[i]->currentFrame() : 0;
        figures_[i]->setPicture(QString::fromLatin1(kFigures[scheme][i]));
        figures_[i]->jumpToFrame(frame);
    }
}

void GameScreen::animateResult(int result) {
    for (int i = 0; i < 2; ++i) {
        const bool cheers = (result == 2 && i == 0) || (result == 1 && i == 1);
        figures_[i]->setStopFrame(-1);
        if (cheers) {
            figures_[i]->start();
        } else {
            figures_[i]->stop();
            figures_[i]->jumpToFrame(0);
        }
    }
}

void GameScreen::showTurnHand(bool visible, int sideToMove) {
    hand_->move(handBase_ + QPoint(0, sideToMove == 1 ? 35 : 0));
    hand_->setVisible(visible);
    if (visible)
        hand_->start();
    else
        hand_->stop();
}

void GameScreen::applyLanguage() {
    const Word captions[7] = {Word::Score, Word::ToSurrender, Word::DrawnGame, Word::MenuSave,
                              Word::Setup, Word::ToMenu,      Word::TakeBack};
    const bool german = currentLanguage() == Language::German;
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSize(german ? 10 : 12);
    f.setBold(true);
    f = withCharset(f, charsetFor(currentLanguage()));
    for (int i = 0; i < 7; ++i) {
        buttons_[i]->setText(text(captions[i]));
        buttons_[i]->setFont(f);
    }
    fitButtonFonts();
    applyLabelFonts();
    applyAccessibleNames();
}

void GameScreen::fitButtonFonts() {
    // The captions keep the language's size where they fit and shrink where a narrow column
    // would cut them.
    const int base = currentLanguage() == Language::German ? 10 : 12;
    for (ColorButton* b : buttons_) {
        QFont f = b->font();
        f.setPointSize(base);
        const int room = b->width() - 10;
        while (f.pointSize() > 7 && QFontMetrics(f).horizontalAdvance(b->text()) > room)
            f.setPointSize(f.pointSize() - 1);
        b->setFont(f);
    }
}

void GameScreen::layoutForStyle() {
    const int style = art_.boardStyle() < 0 ? 0 : art_.boardStyle();
    const bool perspective = isPerspectiveStyle(style);
    board_->prepare();
    const QSize boardSize = board_->size();
    const int panelHeight = 75;
    QPoint boardAt;
    QRect panel;
    int columnX;
    if (!perspective) {
        boardAt = {15, 75};
        panel =
            QRect(15, boardAt.y() + boardSize.height() + 6, boardSize.width() - 55, panelHeight);
        // The figures stand side by side beside the board.
        const int fx = boardAt.x() + boardSize.width() + 12;
        figures_[0]->move(fx, 75);
        figures_[1]->move(fx + 115, 75);
        columnX = 640;
        titleRect_ = QRect(150, 5, 600, 60);
    } else {
        // A perspective board is wide: it sits at the bottom left, the panel under its near
        // edge when there is room, and the title gives way to the pieces of the far row.
        const BoardGeometryRow& g = boardGeometry[style];
        const int below = 600 - boardSize.height() - panelHeight - 8;
        boardAt = {0, std::max(0, below)};
        columnX = boardSize.width() + 8;
        // The panel keeps to the bottom; on the tallest pictures it lies over the picture's
        // lower margin, below the board's frame.
        const int left = std::max(5, g[0] - 20);
        panel = QRect(left, 600 - panelHeight - 4, 380, panelHeight);
        const int columnWidth = 900 - columnX - 6;
        figures_[0]->move(columnX, 4);
        figures_[1]->move(columnX + std::max(60, columnWidth - 110), 4);
        titleRect_ = QRect();
    }
    board_->move(boardAt);
    material_->setGeometry(panel);
    handBase_ = QPoint(panel.right() + 6, panel.top() + 2);
    const int columnWidth = 900 - columnX - 8;
    int y = perspective ? 210 : 75;
    name_->setGeometry(columnX, y, columnWidth, 32);
    y += 36;
    panel1_->setGeometry(columnX, y, columnWidth, 36);
    score_->setGeometry(2, 2, columnWidth - 4, 32);
    y += 40;
    time_->setGeometry(columnX, y, columnWidth, 24);
    y += 28;
    progress_->setGeometry(columnX + 10, y, columnWidth - 20, 10);
    if (!perspective) {
        y += 14;
        opening_->setGeometry(columnX, y, columnWidth, 24);
        opening_->setAlign(1);
        y += 28;
    } else {
        y += 16;
        // The narrow column keeps its room for the move list: the opening's name goes above the
        // board, into the margin the far row's tall pieces stand in, from the left, where the
        // corner pieces are lower than the king in the middle.
        opening_->setGeometry(boardAt.x() + 10, boardAt.y() + 2, columnX - boardAt.x() - 20, 26);
        opening_->setAlign(0);
        opening_->raise();
    }
    // The buttons in a column at the bottom (two columns beside a wide board), the take back
    // button on top of them across the column.
    const bool twoColumns = perspective;
    const int gap = twoColumns ? 4 : 3;
    const int rows = twoColumns ? 4 : 7;
    const int buttonHeight = 26;
    const int buttonsTop = 600 - 6 - rows * buttonHeight - (rows - 1) * gap;
    buttons_[6]->setGeometry(columnX, buttonsTop, columnWidth, buttonHeight);
    for (int i = 0; i < 6; ++i) {
        const int col = twoColumns ? i % 2 : 0, row = 1 + (twoColumns ? i / 2 : i);
        const int w = twoColumns ? (columnWidth - gap) / 2 : columnWidth;
        buttons_[i]->setGeometry(columnX + col * (w + gap), buttonsTop + row * (buttonHeight + gap),
                                 w, buttonHeight);
    }
    fitButtonFonts();
    applyLabelFonts();
    frameRect_ = QRect(columnX, y, columnWidth, buttonsTop - 8 - y);
    const QRect inner = frameRect_.adjusted(6, 6, -6, -6);
    // The column beside a perspective board is short: outside network games the chat, which
    // only they use, gives its room to the move list.
    const bool chatShown = !perspective || chat_->isEnabled();
    chat_->setVisible(chatShown);
    chatInput_->setVisible(chatShown);
    const int chatHeight = chatShown ? std::min(60, inner.height() / 3) : 0;
    const int chatRoom = chatShown ? chatHeight + 28 : 0;
    // The move box and the last move in words: under the material panel where a flat board
    // leaves room, else under the move list.
    const QRect underPanel(panel.x(), panel.bottom() + 8, boardSize.width(), 22);
    const bool rowUnderPanel = !perspective && underPanel.bottom() <= 596;
    const int moveRow = rowUnderPanel ? 0 : 26;
    moves_->setGeometry(inner.x(), inner.y(), inner.width(), inner.height() - chatRoom - moveRow);
    const QRect row = rowUnderPanel
                          ? underPanel
                          : QRect(inner.x(), moves_->geometry().bottom() + 4, inner.width(), 22);
    // The box is as wide as its hint in the current language, at most half the row.
    const int hintWidth = moveBox_->fontMetrics().horizontalAdvance(text(Word::MoveBoxHint)) + 16;
    const int boxWidth = std::clamp(hintWidth, 80, row.width() / 2);
    moveBox_->setGeometry(row.x(), row.y(), boxWidth, row.height());
    lastMove_->setGeometry(row.x() + boxWidth + 5, row.y(), row.width() - boxWidth - 5,
                           row.height());
    announce(spoken_);  // elided again for the new width
    const int chatTop = rowUnderPanel ? moves_->geometry().bottom() + 4 : row.bottom() + 4;
    chat_->setGeometry(inner.x(), chatTop, inner.width(), chatHeight);
    chatInput_->setGeometry(inner.x(), chat_->geometry().bottom() + 4, inner.width(), 22);
    message_->setGeometry(boardAt.x() + 20, boardAt.y() + boardSize.height() / 2 - 30,
                          boardSize.width() - 40, 56);
    hand_->move(handBase_);
    update();
}

void GameScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(rect(), QColor(30, 40, 70));
    else
        p.drawImage(0, 0, background_);
    if (!title_.isNull() && !titleRect_.isEmpty()) p.drawImage(titleRect_, title_);
    if (!frameRect_.isEmpty()) {
        // The frame picture behind the move list and the chat box.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(themeColour(theme_, 12), 3));
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRoundedRect(frameRect_.adjusted(1, 1, -1, -1), 8, 8);
    }
}

}  // namespace chess

// --- Keyboard play and screen readers ---

namespace chess {

void GameScreen::announce(const QString& spoken) {
    // The line shows what fits; the accessible name and the hint hold the whole text.
    lastMove_->ensurePolished();  // the style sheet's border and padding narrow the room
    lastMove_->setText(lastMove_->fontMetrics().elidedText(spoken, Qt::ElideRight,
                                                           lastMove_->contentsRect().width()));
    lastMove_->setToolTip(spoken);
    if (spoken_ == spoken) return;
    spoken_ = spoken;
    lastMove_->setAccessibleName(spoken.isEmpty() ? text(Word::NameLastMove) : spoken);
    QAccessibleEvent named(lastMove_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // The control the user works with says it too: a screen reader reads the focused control.
    for (QWidget* w : {static_cast<QWidget*>(board_), static_cast<QWidget*>(moveBox_)}) {
        if (!w->hasFocus()) continue;
        w->setAccessibleDescription(spoken);
        QAccessibleEvent described(w, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

void GameScreen::applyAccessibleNames() {
    board_->setAccessibleName(text(Word::NameBoard));
    moveBox_->setAccessibleName(text(Word::NameMoveBox));
    moveBox_->setPlaceholderText(text(Word::MoveBoxHint));
    moves_->setAccessibleName(text(Word::NameMoveList));
    chat_->setAccessibleName(text(Word::NameChatList));
    chatInput_->setAccessibleName(text(Word::NameChatInput));
    material_->setAccessibleName(text(Word::NameMaterialPanel));
    progress_->setAccessibleName(text(Word::NameSearchProgress));
    lastMove_->setAccessibleDescription(text(Word::NameLastMove));
    if (spoken_.isEmpty()) lastMove_->setAccessibleName(text(Word::NameLastMove));
    for (ColorButton* b : buttons_) b->setAccessibleName(b->text());
}

}  // namespace chess
