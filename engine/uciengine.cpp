#include "uciengine.h"

#include <QDir>
#include <QFileInfo>

#include "store/wordtables.h"

namespace chess {

QString engineFolder(const QString& exe) {
    const QString folder = QFileInfo(exe).absolutePath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

UciEngine::UciEngine(QObject* parent) : QObject(parent) {
    // Engines here read lines ending in LF.
    io_.SplitMode = TSplitMode::smSplitchar;
    io_.SplitChar = QChar(10);
    io_.TerminateCommand = QStringLiteral("quit");
    io_.EnableKill = true;
    io_.WaitTimeout = 1000;
    connect(&io_, &TConsoleIO::ReceiveOutput, this,
            [this](QObject*, const QString& line) { receive(line); });
    connect(&io_, &TConsoleIO::ProcessStatusChange, this,
            [this](QObject*, bool running) { processStatus(running); });
    connect(&io_, &TConsoleIO::Error, this, [this](QObject*, const QString& error) {
        if (state_ == Idle) return;
        const bool starting = state_ == StartRequested || state_ == Starting;
        fail(starting ? OpponentFailure::NotStarted : OpponentFailure::Crashed,
             text(starting ? Word::EngineNotStarted : Word::EngineStopped) + displayName() +
                 QStringLiteral(" (") + error + QLatin1Char(')'));
    });
    handshakeDeadline_.setSingleShot(true);
    handshakeDeadline_.setInterval(kHandshakeTimeoutMs);
    connect(&handshakeDeadline_, &QTimer::timeout, this, [this] {
        if (state_ == StartRequested || state_ == Starting)
            fail(OpponentFailure::NotStarted, text(Word::EngineNoAnswer) + displayName());
    });
}

UciEngine::~UciEngine() {
    reply_ = nullptr;
    ready_ = nullptr;
    io_.disconnect(this);
    // The console's destructor sends "quit" and kills a program that stays.
}

void UciEngine::setEngine(const QString& exe, int depth, const QString& name) {
    // The program starts in its own folder: a path given relative to ours is made whole first.
    // A bare name is looked up on the PATH.
    uci_.Exe = exe.contains(QLatin1Char('/')) ? QFileInfo(exe).absoluteFilePath() : exe;
    uci_.Path = engineFolder(exe);
    uci_.Depth = depth < 1 ? 1 : depth > 10 ? 10 : depth;
    uci_.Name = name;
}

QString UciEngine::displayName() const {
    return uci_.Name.isEmpty() ? QFileInfo(uci_.Exe).fileName() : uci_.Name;
}

void UciEngine::send(const QString& line) {
    sent_ << line;
    io_.SendInput(line);
}

void UciEngine::startGame(const Game& game, std::function<void()> ready) {
    QuitEngine();
    topSideColour_ = game.pos.topSideColour;
    ready_ = std::move(ready);
    reply_ = nullptr;
    dropBestMove_ = false;
    lines_.clear();
    sent_.clear();
    uci_.Moves.clear();
    uci_.Path = engineFolder(uci_.Exe);
    state_ = StartRequested;
    uci_.Open = true;
    handshakeDeadline_.start();
    io_.RunProcess(uci_.Exe, {}, uci_.Path);
}

void UciEngine::processStatus(bool running) {
    if (running) {
        // The handshake starts as soon as the program runs: an engine need not print anything
        // before it is asked.
        if (state_ == StartRequested) {
            state_ = Starting;
            send(QStringLiteral("uci"));
        }
        return;
    }
    if (!uci_.Open) return;  // told to quit
    const bool starting = state_ == StartRequested || state_ == Starting;
    fail(starting ? OpponentFailure::NotStarted : OpponentFailure::Crashed,
         text(starting ? Word::EngineNotStarted : Word::EngineStopped) + displayName());
}

void UciEngine::receive(const QString& qline) {
    const std::string line = qline.toStdString();
    // Only the latest lines matter; an engine that talks without end must not fill the memory.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back(line);
    if (onLine) onLine(qline);
    if (state_ == Starting && line == "uciok") {
        handshakeDeadline_.stop();
        state_ = Ready;
        // Without a probe before (a game started from the command line) the handshake names it.
        if (uci_.Name.isEmpty()) uci_.Name = QString::fromStdString(uciIdValue(lines_, "id name"));
        uci_.Moves = topSideColour_ == 1 ? "position startpos " : "position startpos moves ";
        if (auto ready = std::move(ready_)) {
            ready_ = nullptr;
            ready();
        }
        return;
    }
    if (state_ == Thinking && line.find("bestmove") != std::string::npos) bestMove(line);
}

void UciEngine::requestMove(const Game& game, int level, Progress progress, Reply reply) {
    if (state_ == Thinking && dropBestMove_) {
        // A cancelled "go" has not answered yet (a move taken back while the engine thought):
        // this request follows as soon as it has.
        nextRequest_ = [this, game, level, progress, reply = std::move(reply)]() mutable {
            requestMove(game, level, std::move(progress), std::move(reply));
        };
        return;
    }
    if (state_ != Ready) {
        // A game only asks once the handshake is over; anything else is a stale request.
        if (state_ == Idle)
            fail(OpponentFailure::NotStarted, text(Word::EngineNotStarted) + displayName());
        return;
    }
    lines_.clear();
    position_ = game.pos;
    reply_ = std::move(reply);
    dropBestMove_ = false;
    state_ = Thinking;
    send(QString::fromStdString(uci_.Moves));
    send(QStringLiteral("go depth ") + QString::number(uci_.Depth * 2) + QLatin1Char(' '));
}

void UciEngine::bestMove(const std::string& line) {
    state_ = Ready;
    if (topSideColour_ == 1 && uci_.Moves == "position startpos ") uci_.Moves += "moves ";
    if (dropBestMove_) {
        // The answer to a cancelled request: the game did not take the move, so neither does the
        // position command.
        dropBestMove_ = false;
        if (auto next = std::move(nextRequest_)) {
            nextRequest_ = nullptr;
            next();
        }
        return;
    }
    const std::optional<BestMove> best = ParseBestMove(topSideColour_, line);
    if (!best || (!best->none() && !isLegalEngineMove(position_, *best))) {
        fail(OpponentFailure::IllegalMove, text(Word::EngineIllegalMove) + displayName() +
                                               QStringLiteral(": ") +
                                               QString::fromStdString(line).trimmed());
        return;
    }
    uci_.Moves += best->moveText;
    OpponentMove answer;
    answer.move = best->move;
    answer.promotion = OpponentMove::Promotion::Letter;
    answer.promotionLetter = best->promotion == '#' ? 0 : best->promotion;
    Reply reply = std::move(reply_);
    reply_ = nullptr;
    if (reply) reply(answer);
}

void UciEngine::cancel() {
    reply_ = nullptr;
    nextRequest_ = nullptr;
    if (state_ == Thinking && !dropBestMove_) {
        dropBestMove_ = true;
        // The engine is asked to answer at once; its move is dropped when it comes.
        send(QStringLiteral("stop"));
    }
}

void UciEngine::takeBack(const Game&, int halfMoves) {
    if (state_ == Idle) return;
    // The move string ends in one "move " word per half-move played.
    std::string& moves = uci_.Moves;
    const size_t head = moves.find("moves ");
    if (head == std::string::npos) return;
    const size_t first = head + 6;
    for (int i = 0; i < halfMoves && moves.size() > first; ++i) {
        size_t end = moves.size();
        while (end > first && moves[end - 1] == ' ') --end;
        const size_t blank = moves.rfind(' ', end == 0 ? 0 : end - 1);
        moves.resize(blank == std::string::npos || blank < first ? first : blank + 1);
    }
}

void UciEngine::userMoved(const Game& game, const HalfMove& move, char promotionLetter) {
    if (state_ == Idle) return;
    uci_.Moves += UciMoveText(game.pos.topSideColour, move.fromRow, move.fromCol, move.toRow,
                              move.toCol, promotionLetter);
}

void UciEngine::QuitEngine() {
    handshakeDeadline_.stop();
    reply_ = nullptr;
    nextRequest_ = nullptr;
    ready_ = nullptr;
    state_ = Idle;
    if (!uci_.Open) return;
    uci_.Open = false;
    // StopProcess sends "quit" itself and kills the program if it stays.
    sent_ << io_.TerminateCommand;
    io_.StopProcess();
}

void UciEngine::fail(OpponentFailure failure, const QString& message) {
    handshakeDeadline_.stop();
    reply_ = nullptr;
    nextRequest_ = nullptr;
    ready_ = nullptr;
    state_ = Idle;
    uci_.Open = false;
    io_.StopProcess();
    reportFailure(failure, message);
}

}  // namespace chess
