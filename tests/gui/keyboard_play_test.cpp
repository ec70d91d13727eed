// Keyboard play and screen readers on the offscreen platform: typed moves read on positions, the
// last move said in words, the promotion window answered by keys, and games through the real
// window played by key events alone, by typing moves and by walking the board with the arrows.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/dialogscreens.h"
#include "gui/formabout.h"
#include "gui/formdamka.h"
#include "gui/forminfo.h"
#include "gui/formlink.h"
#include "gui/formopt.h"
#include "gui/formquest.h"
#include "gui/formtable.h"
#include "gui/formuci.h"
#include "gui/mainwindow.h"
#include "gui/menuscreen.h"
#include "gui/moveentry.h"
#include "gui/movewords.h"
#include "res/chessres.h"
#include "rules/fen.h"
#include "rules/legalmoves.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

// The FEN reader seats the side to move at the top; these tests need the user (the bottom side)
// to move, so the FEN names the other colour as the one to move.
Position userToMove(const char* fenWithOtherSideToMove) {
    Game g;
    std::string error;
    if (!parseFen(fenWithOtherSideToMove, g, error)) qFatal("bad fixture: %s", error.c_str());
    return g.pos;
}

// The accessibility events the program sends, recorded.
std::vector<std::pair<QObject*, QAccessible::Event>> accessibilityEvents;
void recordAccessibility(QAccessibleEvent* event) {
    accessibilityEvents.emplace_back(event->object(), event->type());
}

std::vector<std::string> savedGame(std::vector<std::string> rows, int moveNumber = 30) {
    rows.push_back("2");
    rows.push_back(std::to_string(moveNumber));
    for (const char* line : {"01.01.2025", "12:00", "You/Computer", " "}) rows.push_back(line);
    return rows;
}

}  // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir program_;
    std::unique_ptr<TForm1> window_;
    std::vector<int> questions_;
    std::vector<QString> messages_;
    int promotions_ = 0;

    BoardView* board() { return window_->gameScreen()->board(); }
    QLineEdit* moveBox() { return window_->gameScreen()->moveBox(); }
    GameSession& session() { return window_->session(); }
    void waitForUsersTurn() {
        QTRY_VERIFY_WITH_TIMEOUT(
            (session().sideToMove == 2 && !session().thinking && !session().soundsPlaying()) ||
                session().result != ResultRunning,
            60000);
    }
    // Types a move into the box and presses Enter, as a person does.
    void typeMove(const char* move) {
        moveBox()->setFocus();
        moveBox()->clear();
        QTest::keyClicks(moveBox(), QString::fromLatin1(move));
        QTest::keyClick(moveBox(), Qt::Key_Return);
    }
    // Walks the focus square from where it is to a square with the arrow keys.
    void walkTo(BoardSquare target) {
        board()->setFocus();
        for (int guard = 0; board()->focusSquare() != target && guard < 20; ++guard) {
            const BoardSquare at = board()->focusSquare();
            const Qt::Key key = at.row < target.row         ? Qt::Key_Down
                                : at.row > target.row       ? Qt::Key_Up
                                : at.column < target.column ? Qt::Key_Right
                                                            : Qt::Key_Left;
            QTest::keyClick(board(), key);
        }
        QCOMPARE(board()->focusSquare(), target);
    }
    void walkMove(BoardSquare from, BoardSquare to) {
        walkTo(from);
        QTest::keyClick(board(), Qt::Key_Space);
        walkTo(to);
        QTest::keyClick(board(), Qt::Key_Return);
    }
    // The board square of a square's name for the game's orientation.
    BoardSquare square(const char* name) {
        for (int row = 3; row <= 10; ++row)
            for (int column = 3; column <= 10; ++column)
                if (squareToText(row, column, session().TopSideColour) == name)
                    return {row, column};
        return {};
    }
    QString writeGame(const std::vector<std::string>& lines) {
        const QString path = QDir(program_.path()).filePath(QStringLiteral("keys.chs"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const std::string& l : lines) f.write((l + "\r\n").c_str());
        return path;
    }

    // The visible controls under `root` that take the keyboard or a click but give a screen
    // reader no name (the lists' own scroll bars and viewports, a spin box's text field aside).
    static QStringList unnamedControls(QWidget* root, int atLeast = 1) {
        QStringList unnamed;
        int checked = 0;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            const bool control =
                w->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(w);
            const QWidget* parent = w->parentWidget();
            const bool partOfList =
                qobject_cast<const QAbstractScrollArea*>(parent) ||
                qobject_cast<const QAbstractSpinBox*>(parent) ||
                (parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()));
            if (!w->isVisible() || !control || partOfList) continue;
            ++checked;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            if (!i || i->text(QAccessible::Name).isEmpty())
                unnamed << QString::fromLatin1(w->metaObject()->className()) + " " +
                               w->objectName();
        }
        if (checked < atLeast) unnamed << QStringLiteral("only %1 controls found").arg(checked);
        return unnamed;
    }

  private slots:
    void initTestCase() {
        initCompiledResources();
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(program_.path()).filePath(name)));
        for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
            QVERIFY(ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(pack)));
        QAccessible::installUpdateHandler(recordAccessibility);
        QAccessible::setActive(true);
    }

    void init() {
        setCurrentLanguage(Language::English);
        questions_.clear();
        messages_.clear();
        promotions_ = 0;
        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        options.searchSeed = 7;
        window_ = std::make_unique<TForm1>(options);
        window_->questionHook = [this](int kind) {
            questions_.push_back(kind);
            return 2;  // back to the menu after a game
        };
        window_->messageHook = [this](const QString& l1, const QString&, const QString&) {
            messages_.push_back(l1);
        };
        window_->promotionHook = [this] {
            ++promotions_;
            return 2;  // a bishop
        };
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QVERIFY(window_->firstPaint());
        window_->settings().voice = false;
        window_->endSplash();
        session().levelOption = 1;
    }

    void cleanup() {
        window_->questionHook = [](int) { return 1; };
        window_.reset();
    }

    // What the move box makes of a text, on positions with the user to move as White and as
    // Black: the move found (in coordinates), or why none is.
    void typedMoves_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("promotionAnswer");
        const QString start =
            QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
        const QString black =
            QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
        // White to castle either way, a pawn on e7 that may promote, two rooks for d1.
        const QString castle = QStringLiteral("8/4P3/8/1k6/8/8/8/R3K2R b KQ - 0 1");
        const QString rooks = QStringLiteral("6k1/8/8/8/8/8/4K3/R6R b - - 0 1");
        QTest::newRow("coordinates") << start << "e2e4" << int(TypedMove::Ok) << "e2e4" << 0;
        QTest::newRow("with a dash and spaces")
            << start << " e2-e4 " << int(TypedMove::Ok) << "e2e4" << 0;
        QTest::newRow("pawn") << start << "e4" << int(TypedMove::Ok) << "e2e4" << 0;
        QTest::newRow("knight") << start << "Nf3" << int(TypedMove::Ok) << "g1f3" << 0;
        QTest::newRow("small knight letter") << start << "nf3" << int(TypedMove::Ok) << "g1f3" << 0;
        QTest::newRow("knight by squares") << start << "g1f3" << int(TypedMove::Ok) << "g1f3" << 0;
        QTest::newRow("black pawn") << black << "e5" << int(TypedMove::Ok) << "e7e5" << 0;
        QTest::newRow("black knight") << black << "Nc6" << int(TypedMove::Ok) << "b8c6" << 0;
        QTest::newRow("black by squares") << black << "d7d5" << int(TypedMove::Ok) << "d7d5" << 0;
        QTest::newRow("short castling") << castle << "O-O" << int(TypedMove::Ok) << "e1g1" << 0;
        QTest::newRow("long castling with zeros")
            << castle << "0-0-0" << int(TypedMove::Ok) << "e1c1" << 0;
        QTest::newRow("castling by squares")
            << castle << "e1g1" << int(TypedMove::Ok) << "e1g1" << 0;
        QTest::newRow("promotion named") << castle << "e8=Q" << int(TypedMove::Ok) << "e7e8" << 4;
        QTest::newRow("promotion by squares")
            << castle << "e7e8n" << int(TypedMove::Ok) << "e7e8" << 1;
        QTest::newRow("promotion left open") << castle << "e8" << int(TypedMove::Ok) << "e7e8" << 0;
        QTest::newRow("squares, piece left open")
            << castle << "e7e8" << int(TypedMove::Ok) << "e7e8" << 0;
        QTest::newRow("rook named by file") << rooks << "Rad1" << int(TypedMove::Ok) << "a1d1" << 0;
        QTest::newRow("two rooks for d1") << rooks << "Rd1" << int(TypedMove::Ambiguous) << "" << 0;
        QTest::newRow("a pawn three squares")
            << start << "e2e5" << int(TypedMove::Illegal) << "" << 0;
        QTest::newRow("the other side's pawn")
            << start << "e5" << int(TypedMove::Illegal) << "" << 0;
        QTest::newRow("king into a pawn") << start << "Ke2" << int(TypedMove::Illegal) << "" << 0;
        QTest::newRow("castling through pieces")
            << start << "O-O" << int(TypedMove::Illegal) << "" << 0;
        QTest::newRow("words") << start << "hello" << int(TypedMove::NotAMove) << "" << 0;
        QTest::newRow("off the board") << start << "e9" << int(TypedMove::NotAMove) << "" << 0;
        QTest::newRow("nothing") << start << "  " << int(TypedMove::Empty) << "" << 0;
    }
    void typedMoves() {
        QFETCH(QString, fen);
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QString, move);
        QFETCH(int, promotionAnswer);
        const Position pos = userToMove(fen.toLatin1().constData());
        const TypedMove t = readTypedMove(pos, typed);
        QCOMPARE(int(t.status), status);
        if (status != TypedMove::Ok) return;
        QCOMPARE(QString::fromStdString(moveToText(t.move, pos.topSideColour)), move);
        QCOMPARE(t.promotionAnswer, promotionAnswer);
        QCOMPARE(t.promotes, move == "e7e8");
    }

    // A move in words, from the side that is to move in the FEN, in four languages.
    void spokenMoves_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("san");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("spoken");
        const QString start =
            QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        const QString fool =
            QStringLiteral("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
        const QString promote = QStringLiteral("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
        const QString castle = QStringLiteral("r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1");
        const QString passant = QStringLiteral("4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 2");
        const QString stalemate = QStringLiteral("7k/8/5K2/8/8/8/8/6Q1 w - - 0 1");
        const QString check = QStringLiteral("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
        QTest::newRow("knight") << start << "Nf3" << 0 << "Knight g1 to f3";
        QTest::newRow("mate") << fool << "Qh4" << 0 << "Queen d8 to h4, mate";
        QTest::newRow("promotion with check")
            << promote << "b8=Q" << 0 << "Pawn b7 to b8, promotes to Queen, check";
        QTest::newRow("under-promotion")
            << promote << "b8=N" << 0 << "Pawn b7 to b8, promotes to Knight";
        QTest::newRow("black castles short") << castle << "O-O" << 0 << "castles king side";
        QTest::newRow("black castles long") << castle << "O-O-O" << 0 << "castles queen side";
        QTest::newRow("en passant") << passant << "dxe6" << 0 << "Pawn d5 captures e6";
        QTest::newRow("stalemate") << stalemate << "Qg6" << 0 << "Queen g1 to g6, stalemate";
        QTest::newRow("rook check") << check << "Ra8" << 0 << "Rook a1 to a8, check";
        QTest::newRow("Russian") << fool << "Qh4" << 1 << "Ферзь d8 на h4, мат";
        QTest::newRow("German") << promote << "b8=N" << 2 << "Bauer b7 nach b8, wird zum Springer";
        QTest::newRow("French") << castle << "O-O-O" << 3 << "grand roque";
        QTest::newRow("French capture") << passant << "dxe6" << 3 << "Pion d5 prend e6";
    }
    void spokenMoves() {
        QFETCH(QString, fen);
        QFETCH(QString, san);
        QFETCH(int, language);
        QFETCH(QString, spoken);
        Game g;
        std::string error;
        QVERIFY(parseFen(fen.toStdString(), g, error));
        LegalMove m;
        std::string detail;
        QCOMPARE(int(sanToMove(g.pos, TopSide, san.toStdString(), m, detail)), int(SanError::None));
        setCurrentLanguage(static_cast<Language>(language));
        QCOMPARE(spokenMove(g.pos, TopSide, m), spoken);
        setCurrentLanguage(Language::English);
    }

    // The promotion window answers a piece letter at once, and the arrows with Enter.
    void promotionWindowByKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("answer");
        QTest::newRow("R") << QList<int>{Qt::Key_R} << 3;
        QTest::newRow("N") << QList<int>{Qt::Key_N} << 1;
        QTest::newRow("Enter takes the queen") << QList<int>{Qt::Key_Return} << 4;
        QTest::newRow("left, left, Enter")
            << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Enter} << 2;
        QTest::newRow("right wraps to the knight")
            << QList<int>{Qt::Key_Right, Qt::Key_Return} << 1;
        QTest::newRow("Escape does not close it") << QList<int>{Qt::Key_Escape, Qt::Key_B} << 2;
    }
    void promotionWindowByKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, answer);
        TFormDamka damka(window_.get());
        QTimer::singleShot(0, &damka, [&] {
            for (int key : keys) {
                QWidget* target =
                    QApplication::focusWidget() ? QApplication::focusWidget() : &damka;
                QTest::keyClick(target, Qt::Key(key));
            }
        });
        QCOMPARE(damka.choose(1, 2), answer);
        // The four picture buttons say which piece they are.
        QCOMPARE(damka.button(0)->accessibleName(), QStringLiteral("Knight"));
        QCOMPARE(damka.button(3)->accessibleName(), QStringLiteral("Queen"));
    }

    // A whole game from the first move to mate, by key events only, the user playing Black
    // against the computer at its lowest level: the user opens his king's diagonal and, as soon
    // as a move of his lets the computer mate at once, plays it. The moves are typed into the
    // move box and walked on the board in turn, and each half-move is said in words.
    void wholeGameByKeys() {
        window_->settings().firstMove = 1;
        session().singleGameWithPc();
        QLabel* said = window_->gameScreen()->lastMoveLabel();
        const char* opening[] = {"f6", "g5", "e5", "Ke7", "Kf7", "h5", "a6"};
        int userMoves = 0;
        while (session().result == ResultRunning && userMoves < 20) {
            waitForUsersTurn();
            if (session().result != ResultRunning) break;
            const Position pos = session().game().pos;
            LegalMoves mine;
            generateLegalMoves(pos, BottomSide, mine);
            QVERIFY(mine.count > 0);
            std::optional<LegalMove> chosen;
            for (const LegalMove& m : mine) {
                Position after = pos;
                playLegalMove(after, BottomSide, m);
                LegalMoves replies;
                generateLegalMoves(after, TopSide, replies);
                for (const LegalMove& r : replies) {
                    Position end = after;
                    playLegalMove(end, TopSide, r);
                    if (IsInCheck(end.board, BottomSide) && !hasLegalMove(end, BottomSide))
                        chosen = m;
                }
                if (chosen) break;
            }
            for (const char* san : opening) {
                LegalMove m;
                std::string detail;
                if (chosen || sanToMove(pos, BottomSide, san, m, detail) != SanError::None)
                    continue;
                chosen = m;
            }
            if (!chosen) chosen = *mine.begin();
            const std::string lan = moveToText(chosen->move, pos.topSideColour);
            if (userMoves % 2 == 0)
                typeMove(moveToSan(pos, BottomSide, *chosen).c_str());
            else
                walkMove(square(lan.substr(0, 2).c_str()), square(lan.substr(2, 2).c_str()));
            QVERIFY2(messages_.empty(),
                     qPrintable(messages_.empty() ? QString() : messages_.back()));
            QVERIFY2(session().game().pos.board != pos.board, lan.c_str());
            QCOMPARE(said->accessibleName(), spokenMove(pos, BottomSide, *chosen));
            ++userMoves;
        }
        QCOMPARE(int(session().result), int(ResultLost));
        QVERIFY2(said->accessibleName().endsWith(QStringLiteral(", mate")),
                 qPrintable(said->accessibleName()));
        QTRY_VERIFY_WITH_TIMEOUT(!questions_.empty(), 10000);
        QVERIFY(userMoves >= 2);
    }

    // The user playing Black on a perspective board: the computer opens, the user answers by
    // walking the board; the arrow keys follow the screen, not the files.
    void blackOnAPerspectiveBoard() {
        window_->settings().firstMove = 1;
        window_->applyBoardAndPieces(8, 11);
        session().singleGameWithPc();
        QCOMPARE(int(session().TopSideColour), 1);
        waitForUsersTurn();
        QVERIFY(window_->gameScreen()->lastMoveLabel()->accessibleName().contains(
            QStringLiteral(" to ")));
        const Board before = session().game().pos.board;
        // e7 is on the near row but one, the files running from h on the left.
        QCOMPARE(square("e7"), (BoardSquare{9, 6}));
        walkMove(square("e7"), square("e5"));
        QCOMPARE(int(session().game().pos.board.at(7, 6)), int(BottomPawn));
        QVERIFY(session().game().pos.board != before);
        QCOMPARE(window_->gameScreen()->lastMoveLabel()->accessibleName(),
                 QStringLiteral("Pawn e7 to e5"));
        waitForUsersTurn();
        typeMove("Nf6");
        QVERIFY(messages_.empty());
        QCOMPARE(int(session().game().pos.board.at(square("f6").row, square("f6").column)),
                 int(BottomKnight));
        window_->applyBoardAndPieces(0, 1);
    }

    // The screen reader hears of each half-move: the last-move line's name changes, and the
    // control in focus describes the move. What the accessibility layer reads is asked through
    // its interfaces; the events themselves are counted where a layer is active (the offscreen
    // platform has none).
    void announcementsReachTheScreenReader() {
        session().singleGameWithPc();
        accessibilityEvents.clear();
        QLabel* said = window_->gameScreen()->lastMoveLabel();
        const auto read = [](QObject* object, QAccessible::Text which) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
            return i ? i->text(which) : QString();
        };
        const auto count = [&](QObject* object, QAccessible::Event type) {
            return std::count(accessibilityEvents.begin(), accessibilityEvents.end(),
                              std::make_pair(object, type));
        };
        typeMove("Nf3");
        QCOMPARE(read(said, QAccessible::Name), QStringLiteral("Knight g1 to f3"));
        QCOMPARE(read(moveBox(), QAccessible::Description), QStringLiteral("Knight g1 to f3"));
        if (QAccessible::isActive()) {
            QCOMPARE(count(said, QAccessible::NameChanged), 1);
            QCOMPARE(count(moveBox(), QAccessible::DescriptionChanged), 1);
        }
        waitForUsersTurn();
        QVERIFY(read(said, QAccessible::Name).contains(QStringLiteral(" to ")));
        QVERIFY(read(said, QAccessible::Name) != QStringLiteral("Knight g1 to f3"));
        if (QAccessible::isActive()) QCOMPARE(count(said, QAccessible::NameChanged), 2);
        // Walking the board says each square and what stands on it.
        walkTo(square("g1"));
        QCOMPARE(read(board(), QAccessible::Description), QStringLiteral("g1, empty"));
        QTest::keyClick(board(), Qt::Key_Up);
        QCOMPARE(read(board(), QAccessible::Description), QStringLiteral("g2, white Pawn"));
        QCOMPARE(read(board(), QAccessible::Name), QStringLiteral("Chess board"));
    }

    // Wrong text, the opponent's turn, Escape and a letter typed on the board.
    void refusalsAndShortcuts() {
        session().singleGameWithPc();
        const Board start = session().game().pos.board;
        const struct {
            const char* typed;
            const char* message;
        } wrong[] = {{"e5", "This move is not possible: e5"},
                     {"Qxf7", "This move is not possible: Qxf7"},
                     {"hello", "This is not a move: hello"}};
        for (const auto& w : wrong) {
            typeMove(w.typed);
            QCOMPARE(messages_.back(), QString::fromLatin1(w.message));
            QCOMPARE(moveBox()->text(), QString::fromLatin1(w.typed));  // kept for correcting
            QCOMPARE(session().game().pos.board, start);
            QCOMPARE(int(session().sideToMove), 2);
        }
        messages_.clear();

        // Space on an empty square lifts nothing; a lifted pawn goes back with Escape.
        walkTo(square("e4"));
        // The focus square is drawn on the board, inside the square's edge.
        const QPoint e4 = board()->renderer().squareToScreen(square("e4").row, square("e4").column);
        QCOMPARE(board()->renderer().image().pixelColor(e4 + QPoint(2, 20)) == QColor(255, 200, 0),
                 false);
        QCOMPARE(board()->grab().toImage().pixelColor(e4 + QPoint(2, 20)), QColor(255, 200, 0));
        QTest::keyClick(board(), Qt::Key_Space);
        QCOMPARE(board()->keyLifted(), BoardSquare{});
        walkTo(square("e2"));
        QTest::keyClick(board(), Qt::Key_Space);
        QCOMPARE(board()->keyLifted(), square("e2"));
        QTest::keyClick(board(), Qt::Key_Escape);
        QCOMPARE(board()->keyLifted(), BoardSquare{});
        // Put down on a square the pawn cannot reach: nothing moves.
        QTest::keyClick(board(), Qt::Key_Space);
        walkTo(square("e5"));
        QTest::keyClick(board(), Qt::Key_Return);
        QCOMPARE(session().game().pos.board, start);
        QCOMPARE(board()->keyLifted(), BoardSquare{});

        // A file letter typed on the board starts the move in the box.
        board()->setFocus();
        QTest::keyClick(board(), Qt::Key_D);
        QVERIFY(moveBox()->hasFocus());
        QCOMPARE(moveBox()->text(), QStringLiteral("d"));
        QTest::keyClicks(moveBox(), QStringLiteral("4"));
        QTest::keyClick(moveBox(), Qt::Key_Return);
        QCOMPARE(int(session().game().pos.board.at(square("d4").row, square("d4").column)),
                 int(BottomPawn));
        QVERIFY(moveBox()->text().isEmpty());
        QCOMPARE(window_->gameScreen()->lastMoveLabel()->accessibleName(),
                 QStringLiteral("Pawn d2 to d4"));
        // While the computer answers, a typed move is refused without a message and stays.
        if (session().sideToMove == 1) {
            QTest::keyClicks(moveBox(), QStringLiteral("e4"));
            QTest::keyClick(moveBox(), Qt::Key_Return);
            QCOMPARE(moveBox()->text(), QStringLiteral("e4"));
            QVERIFY(messages_.empty());
        }
        waitForUsersTurn();
        // Escape in the box gives the keys back to the board.
        QTest::keyClick(moveBox(), Qt::Key_Escape);
        QVERIFY(board()->hasFocus());
        QVERIFY(moveBox()->text().isEmpty());
        QVERIFY(messages_.empty());
    }

    // A typed promotion that names its piece asks nothing; one that does not opens the window.
    void typedPromotions() {
        const std::vector<std::string> pawnOnA7 = {"00000000", "A0000000", "00000006", "00000000",
                                                   "00000000", "00000000", "00000000", "0000F000"};
        session().singleGameWithPc();
        QVERIFY(window_->loadGameFrom(writeGame(savedGame(pawnOnA7))).isEmpty());
        typeMove("a8=R");
        QCOMPARE(promotions_, 0);
        QCOMPARE(int(session().game().pos.board.at(3, 3)), int(BottomRook));
        QCOMPARE(window_->gameScreen()->lastMoveLabel()->accessibleName(),
                 QStringLiteral("Pawn a7 to a8, promotes to Rook"));
        waitForUsersTurn();
        QVERIFY(window_->loadGameFrom(writeGame(savedGame(pawnOnA7))).isEmpty());
        typeMove("a8");
        QCOMPARE(promotions_, 1);
        QCOMPARE(int(session().game().pos.board.at(3, 3)), int(BottomBishop));
    }

    // Every control of the game screen has a name, in the language chosen; the last move is
    // said again in the new language.
    void accessibleNamesFollowTheLanguage() {
        QVERIFY(window_->menuScreen()->isVisible());
        const QStringList menuUnnamed = unnamedControls(window_->menuScreen(), 9);
        QVERIFY2(menuUnnamed.isEmpty(), qPrintable(menuUnnamed.join(", ")));
        session().singleGameWithPc();
        typeMove("e4");
        GameScreen* g = window_->gameScreen();
        const QList<QWidget*> controls = {
            g->board(),         g->moveBox(),     g->moveList(),      g->chatList(), g->chatInput(),
            g->materialPanel(), g->progressBar(), g->lastMoveLabel(), g->button(1),  g->button(2),
            g->button(3),       g->button(4),     g->button(5),       g->button(6)};
        QStringList english;
        for (QWidget* w : controls) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            english << w->accessibleName();
        }
        QCOMPARE(g->board()->accessibleName(), QStringLiteral("Chess board"));
        QCOMPARE(g->lastMoveLabel()->accessibleName(), QStringLiteral("Pawn e2 to e4"));
        window_->settings().language = 2;
        window_->applyLanguage();
        QCOMPARE(g->board()->accessibleName(), QStringLiteral("Schachbrett"));
        QCOMPARE(g->moveBox()->accessibleName(), QStringLiteral("Zug eingeben"));
        QCOMPARE(g->lastMoveLabel()->accessibleName(), QStringLiteral("Bauer e2 nach e4"));
        QCOMPARE(g->button(2)->accessibleName(), text(Word::ToSurrender, Language::German));
        for (int i = 0; i < 8; ++i)            // the controls before the buttons
            if (controls[i] != g->chatList())  // "Chat" in both
                QVERIFY2(controls[i]->accessibleName() != english[i], qPrintable(english[i]));
        const QStringList gameUnnamed = unnamedControls(g, 8);
        QVERIFY2(gameUnnamed.isEmpty(), qPrintable(gameUnnamed.join(", ")));
        // The game's own dialogs: questions, messages, records, promotion, About.
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.push_back(makeQuestForScreenshot(1, window_.get()));
        dialogs.push_back(makeLinkForScreenshot(3, window_.get()));
        for (int kind = 1; kind <= 4; ++kind)
            dialogs.push_back(makeInfoForScreenshot(kind, window_.get()));
        dialogs.push_back(makeDamkaForScreenshot(1, 2, window_.get()));
        dialogs.push_back(makeAboutForScreenshot(0, window_.get()));
        dialogs.push_back(std::make_unique<TFormOpt>(*window_, window_.get()));
        dialogs.push_back(std::make_unique<TFormTable>(window_->club(), window_.get()));
        dialogs.push_back(std::make_unique<TFormUCI>(window_->settings(), window_.get()));
        QStringList dialogsUnnamed;
        for (const auto& d : dialogs) {
            d->show();
            for (const QString& u : unnamedControls(d.get()))
                dialogsUnnamed << QString::fromLatin1(d->metaObject()->className()) + ": " + u;
            d->hide();
        }
        QVERIFY2(dialogsUnnamed.isEmpty(), qPrintable(dialogsUnnamed.join(", ")));
        // The menu screen's pictures are named too, the animated ones among them.
        for (int c = MenuScreen::SingleGameWithPc; c <= MenuScreen::Engine; ++c) {
            QWidget* w = window_->menuScreen()->control(MenuScreen::Command(c));
            QVERIFY2(!w || !w->accessibleName().isEmpty(), qPrintable(QString::number(c)));
        }
        QCOMPARE(window_->menuScreen()->control(MenuScreen::Exit)->accessibleName(),
                 text(Word::Exit, Language::German));
        window_->settings().language = 0;
        window_->applyLanguage();
    }
};

QTEST_MAIN(KeyboardPlayTest)
#include "keyboard_play_test.moc"
