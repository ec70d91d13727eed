// The main window's take back, and games and positions exchanged with other chess programs: the
// game saved as PGN, a PGN game or a FEN position continued as a single game against the
// computer, and the position copied to the clipboard as FEN.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>

#include "mainwindow.h"
#include "rules/fen.h"
#include "rules/notation.h"
#include "rules/pgn.h"
#include "store/savefile.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// Far larger than any one game; a bigger file is a database, not a game to continue.
constexpr qint64 kLargestPgnFile = 8 << 20;
// A FEN is one short line; the message shows at most this much of what the clipboard held.
constexpr int kShownFenLength = 60;

QStringList problemLines(const PgnProblem& problem, const QString& file) {
    const QString move = text(Word::PgnMove) + QString::fromStdString(problem.moveLabel());
    switch (problem.code) {
        case PgnError::None:
            return {};
        case PgnError::NotPgn:
            return {text(Word::PgnNotAGame) + file};
        case PgnError::BadFen:
            return {text(Word::PgnBadStart) + file};
        case PgnError::NotAMove:
            return {text(Word::PgnUnreadableMove) + file, move};
        case PgnError::IllegalMove:
            return {text(Word::PgnIllegalMove) + file, move};
        case PgnError::AmbiguousMove:
            return {text(Word::PgnAmbiguousMove) + file, move};
        case PgnError::TooLong:
            return {text(Word::PgnTooLong) + file, move};
    }
    return {text(Word::PgnNotAGame) + file};
}

// The half-move clock of a FEN, 0 when it is missing or not a number.
int halfMoveClockOf(const QString& fen) {
    const QStringList fields = fen.simplified().split(QLatin1Char(' '));
    bool number = false;
    const int clock = fields.size() > 4 ? fields[4].toInt(&number) : 0;
    return number && clock >= 0 ? clock : 0;
}

}  // namespace

void TForm1::buildRecordItems() {
    // Take back beside resigning and the draw; the PGN and FEN items after the saved game's.
    QAction* draw = actions_.value(QStringLiteral("MNih"));
    QAction* takeBack = new QAction(mGame_);
    takeBack->setObjectName(QStringLiteral("MTakeBack"));
    takeBack->setShortcut(QKeySequence::Undo);
    takeBack->setEnabled(false);
    const QList<QAction*> items = mGame_->actions();
    const int afterDraw = static_cast<int>(items.indexOf(draw)) + 1;
    mGame_->insertAction(afterDraw < items.size() ? items[afterDraw] : nullptr, takeBack);
    actions_[takeBack->objectName()] = takeBack;

    QAction* history = actions_.value(QStringLiteral("MSaveH"));
    const int afterHistory = static_cast<int>(items.indexOf(history)) + 1;
    QAction* before = afterHistory < items.size() ? items[afterHistory] : nullptr;
    for (const char* name : {"MSavePgn", "MLoadPgn", "MCopyFen", "MFenStart"}) {
        auto* a = new QAction(mGame_);
        a->setObjectName(QString::fromLatin1(name));
        mGame_->insertAction(before, a);
        actions_[a->objectName()] = a;
    }
}

void TForm1::connectRecordItems() {
    auto on = [this](const char* name, auto slot) {
        connect(actions_[QString::fromLatin1(name)], &QAction::triggered, this, slot);
    };
    on("MTakeBack", [this] { takeBack(); });
    on("MSavePgn", [this] { savePgn(); });
    on("MLoadPgn", [this] { loadPgn(); });
    on("MCopyFen", [this] { copyFen(); });
    on("MFenStart", [this] { startFromClipboardFen(); });
    game_->takeBackButton()->setEnabled(false);
    connect(game_->takeBackButton(), &QPushButton::clicked, this, [this] { takeBack(); });
}

QString TForm1::chooseFile(bool save, const QString& title, const QString& suggested,
                           const QString& filter) {
    if (fileDialogHook) return fileDialogHook(save, title, suggested, filter);
    return save ? QFileDialog::getSaveFileName(this, title, suggested, filter)
                : QFileDialog::getOpenFileName(this, title, suggested, filter);
}

void TForm1::takeBack() {
    session_->takeBack();
}

QStringList TForm1::savePgnTo(const QString& path) {
    const std::string pgn = writePgn(session_->pgnGame());
    if (!saveFileAtomically(path, QByteArray::fromStdString(pgn)))
        return {text(Word::CantFind) + QFileInfo(path).fileName()};
    return {};
}

QStringList TForm1::loadPgnFrom(const QString& path) {
    const QString file = QFileInfo(path).fileName();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestPgnFile)
        return {text(Word::FileIncorrectOrAbsent) + file};
    const QByteArray bytes = in.read(kLargestPgnFile + 1);
    if (in.error() != QFileDevice::NoError || bytes.contains('\0'))
        return {text(Word::PgnNotAGame) + file};
    const std::string_view content(bytes.constData(), static_cast<size_t>(bytes.size()));
    PgnReading reading;
    PgnProblem problem;
    if (!readPgn(content, reading, problem, 2)) return problemLines(problem, file);
    // The user takes the side to move and sits at the bottom of the board.
    if (reading.finalSide != BottomSide && !readPgn(content, reading, problem, 1))
        return problemLines(problem, file);
    if (session_->continueGame(reading.game) == GameSession::ContinueRefusal::NoMoveLeft)
        return {text(Word::NoMoveLeft) + file};
    return {};
}

QStringList TForm1::startFromFen(const QString& fen) {
    const QString shown = fen.simplified().left(kShownFenLength);
    // A FEN is one line; anything much longer is not one.
    const QString line = fen.trimmed();
    Game position;
    std::string error;
    if (line.isEmpty() || line.size() > 120 || line.contains(QLatin1Char('\n')) ||
        !parseFen(line.toStdString(), position, error))
        return {text(Word::BadFen), shown};
    // The FEN reader seats the side to move at the top; the user takes it, at the bottom.
    setTopSideColour(position, position.pos.topSideColour == 1 ? 2 : 1);
    PgnGame record;
    record.start = position;
    record.startSide = BottomSide;
    record.startHalfMoveClock = halfMoveClockOf(line);
    if (session_->continueGame(record) == GameSession::ContinueRefusal::NoMoveLeft)
        return {text(Word::NoMoveLeft) + QStringLiteral("FEN"), shown};
    return {};
}

void TForm1::savePgn() {
    QString path = chooseFile(true, text(Word::SaveAsPgn),
                              QDir(options_.programFolder).filePath(QStringLiteral("Game1.pgn")),
                              QStringLiteral("PGN (*.pgn)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pgn");
    const QStringList failure = savePgnTo(path);
    if (!failure.isEmpty()) showMessage(failure.value(0), failure.value(1));
}

void TForm1::loadPgn() {
    const QString path = chooseFile(false, text(Word::LoadPgn), options_.programFolder,
                                    QStringLiteral("PGN (*.pgn);;* (*)"));
    if (path.isEmpty()) return;
    const QStringList failure = loadPgnFrom(path);
    if (!failure.isEmpty()) showMessage(failure.value(0), failure.value(1));
}

void TForm1::copyFen() {
    if (!session_->gameScreenShown) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(session_->fen()));
}

void TForm1::startFromClipboardFen() {
    const QStringList failure = startFromFen(QGuiApplication::clipboard()->text());
    if (!failure.isEmpty()) showMessage(failure.value(0), failure.value(1));
}

}  // namespace chess
