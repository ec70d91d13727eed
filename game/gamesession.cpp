/*
 * Drives one game on screen from its start to its end. GameSession turns a menu choice into a new
 * game, checks and plays the user's half-move, asks the current opponent (the built-in computer,
 * an engine or a network peer) for its reply, runs the end tests and hands the result to the
 * bookkeeping. The counters turn_ and soundStep_ tag every asynchronous callback, so replies,
 * progress reports and sound continuations from a turn that was given up are dropped. While sounds
 * are queued or a search runs, the can-move checks refuse further input. After each step the
 * clocks, move list, labels and commands are refreshed through the SessionView.
 */
#include "gamesession.h"

#include <cstdlib>

#include "endtests.h"
#include "rules/book.h"
#include "rules/legalmoves.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "store/wordtables.h"

namespace chess {

namespace {

QString line(const std::string& text) {
    return QString::fromStdString(text);
}

bool isClubMember(int m) {
    return m >= ModeClub1 && m <= ModeClub5;
}

// The letter of the piece a promotion left on the square, as engines write it.
char promotionLetter(uint8_t piece) {
    // Kinds 2 to 5 give n, b, r and q. Any other kind gives 0, which the callers read as no
    // promotion.
    switch (kindOf(piece)) {
        case 2:
            return 'n';
        case 3:
            return 'b';
        case 4:
            return 'r';
        case 5:
            return 'q';
        default:
            return 0;
    }
}

// Does the move take a piece: one on the target square, or a pawn beside it en passant?
bool takesPiece(const Board& b, const HalfMove& m) {
    if (b.at(m.toRow, m.toCol) != Empty) return true;
    // A kind-1 piece that changes column onto an empty square can only be taking en passant.
    return kindOf(b.at(m.fromRow, m.fromCol)) == 1 && m.toCol != m.fromCol;
}

// The squares a move changes on the board: its two squares, the rook's two on castling and the
// square of a pawn taken en passant.
std::vector<Square> changedSquares(const Board& before, const HalfMove& m) {
    std::vector<Square> squares{{m.fromRow, m.fromCol}, {m.toRow, m.toCol}};
    const uint8_t piece = before.at(m.fromRow, m.fromCol);
    Square rookFrom, rookTo;
    // A kind-6 piece moving two columns is castling, and castlingRookMove supplies the rook's two
    // squares.
    if (kindOf(piece) == 6 && std::abs(m.toCol - m.fromCol) == 2 &&
        castlingRookMove(m.fromRow, m.fromCol, m.toCol, rookFrom, rookTo)) {
        squares.push_back(rookFrom);
        squares.push_back(rookTo);
    }
    // The pawn taken en passant stands on the mover's starting row in the target column. For
    // example, a pawn going from (4,5) to (3,4) removes the pawn at (4,4).
    if (kindOf(piece) == 1 && m.toCol != m.fromCol && before.at(m.toRow, m.toCol) == Empty)
        squares.push_back({m.fromRow, m.toCol});
    return squares;
}

}  // namespace

GameSession::GameSession(SessionView& view, Bookkeeping& books, ClubTable& club,
                         const Settings& settings, const TimeSource& time, Opponent& computer)
    : view_(view),
      books_(books),
      club_(club),
      settings_(settings),
      time_(time),
      computer_(computer),
      clocks_(time) {
    // The score label follows every clock change. Running out of the user's time ends the game as
    // a loss through timeOut.
    clocks_.onChanged = [this] { view_.setLabel(SessionLabel::Score, clocks_.scoreText()); };
    clocks_.onUserTimeUp = [this] { timeOut(); };
}

GameSession::~GameSession() {
    // Cancelling bumps turn_ and soundStep_, so queued continuations find their numbers outdated.
    cancelSearch();
}

// Picks the peer in a network game, the engine in ModeUci and the built-in computer otherwise.
// peer_ or engine_ may be null when it has not been set.
Opponent* GameSession::currentOpponent() const {
    if (networkGame) return peer_;
    if (mode == ModeUci) return engine_;
    return &computer_;
}

void GameSession::setEngine(Opponent* engine) {
    engine_ = engine;
    // The engine's failures are routed into opponentFailed, which ends a running game as a win for
    // the user.
    if (engine_)
        engine_->setFailureHandler([this](OpponentFailure failure, const QString& message) {
            opponentFailed(failure, message);
        });
}

void GameSession::setPeer(Opponent* peer) {
    peer_ = peer;
    if (peer_)
        peer_->setFailureHandler([this](OpponentFailure failure, const QString& message) {
            opponentFailed(failure, message);
        });
}

void GameSession::cancelSearch() {
    // Both counters are bumped even when no search runs, which invalidates every pending reply,
    // progress report and sound step. The opponent and the progress bar are touched only while
    // thinking.
    ++turn_;
    ++soundStep_;
    soundsPending_ = false;
    if (!thinking) return;
    thinking = false;
    if (Opponent* opponent = currentOpponent()) opponent->cancel();
    view_.showProgress(false, 0);
}

// --- Starting a game ---

void GameSession::singleGameWithPc() {
    // Every start refuses while a game screen is already shown.
    if (gameScreenShown) return;
    networkGame = false;
    NetRole = 0;
    mode = ModeSingle;
    newGame(ModeSingle);
}

void GameSession::tournamentWithPc() {
    if (gameScreenShown) return;
    networkGame = false;
    NetRole = 0;
    const std::optional<ClubChoice> choice = view_.runClubWindow();
    // A cancelled club window starts nothing. Names are cut to ten characters, like every other
    // name slot here.
    if (!choice) return;
    userName = choice->userName.left(10);
    OpponentName = text(Word::Computer).left(10);
    newGame(choice->mode);
}

void GameSession::singleNetworkGame() {
    if (gameScreenShown) return;
    const std::optional<NetworkChoice> choice = view_.runWelcomeDialog(ModeSingle);
    if (!choice) return;
    beginNetworkGame(ModeSingle, *choice);
}

void GameSession::networkTournament() {
    if (gameScreenShown) return;
    const std::optional<NetworkChoice> choice = view_.runWelcomeDialog(ModeNetTournament);
    if (!choice) return;
    beginNetworkGame(ModeNetTournament, *choice);
}

void GameSession::beginNetworkGame(int gameMode, const NetworkChoice& choice) {
    if (gameScreenShown) return;
    networkGame = true;
    NetRole = static_cast<uint8_t>(choice.netRole);
    userName = choice.userName.left(10);
    OpponentName = choice.opponentName.left(10);
    newGame(gameMode);
}

bool GameSession::uciGame(const QString& name) {
    if (gameScreenShown || !engine_) return false;
    networkGame = false;
    NetRole = 0;
    mode = ModeUci;
    engineName = name.left(20);
    const std::optional<NetworkChoice> choice = view_.runWelcomeDialog(ModeUci);
    // A refused dialog puts mode back to ModeNone, so no half-prepared engine game remains.
    if (!choice) {
        mode = ModeNone;
        return false;
    }
    userName = choice->userName.left(10);
    OpponentName = engineName.left(10);
    newGame(ModeUci);
    // The board takes no move until the engine has answered its handshake.
    engineStarting = true;
    // The turn number is taken after newGame has bumped it. The handshake callback then clears
    // engineStarting only if no newer game or cancel has come in meanwhile.
    const uint64_t game = turn_;
    engine_->startGame(game_, [this, game] {
        if (game == turn_ && mode == ModeUci) engineStarting = false;
    });
    return true;
}

void GameSession::newGame(int gameMode) {
    // Cancelling first drops any reply or sound step of the previous game before its state is
    // reset.
    cancelSearch();
    mode = static_cast<uint8_t>(gameMode);
    engineStarting = false;
    menuScreenShown = false;
    gameOverSent = false;
    PeerMovePending = false;
    view_.animateResult(0);

    // A level setting of 0 is replaced by 7. Any firstMove setting other than 1 becomes colour
    // option 2.
    levelOption = settings_.level == 0 ? 7 : settings_.level;
    colourOption = settings_.firstMove == 1 ? 1 : 2;
    // Single games play at the chosen level. Modes below ModeSingle and the online rated mode
    // always play at level 5.
    if (!networkGame && mode == ModeSingle) level = levelOption;
    if (!networkGame && (mode < ModeSingle || mode == ModeOnlineRated)) level = 5;

    view_.showGameScreen();
    gameScreenShown = true;
    DrawOfferPending = false;

    if (!networkGame && mode == ModeSingle) {
        OpponentName = text(Word::Computer).left(10);
        userName = text(Word::You).left(10);
    } else if (!networkGame && mode == ModeOnlineRated) {
        OpponentName = text(Word::Computer).left(10);
        userName = view_.accountNick().left(10);
    }

    // The host's top side gets colour 2 and the client's top side colour 1. Computer modes above
    // ModeNetTournament use the colour option.
    if (networkGame && NetRole == 1) TopSideColour = 2;
    if (networkGame && NetRole == 2) TopSideColour = 1;
    if (!networkGame && mode > ModeNetTournament) TopSideColour = colourOption;
    // A club member's colours alternate from game to game, black first; a new member in the
    // scratch slot has played no game yet and starts with black too.
    if (!networkGame && (mode <= ModeNetTournament || mode == ModeOnlineRated)) {
        const int games = club_.slot(mode).games;
        // For example, a member with 3 games gets 3 % 2 + 1 = 2, one with 4 games gets 1, and one
        // with 0 games gets 1.
        TopSideColour = static_cast<uint8_t>((games > 0 ? games % 2 : 0) + 1);
    }
    view_.setPieceColours(TopSideColour);

    initialPosition();
    enableForPlay();

    if (mode == ModeNetTournament) {
        // A network tournament game resets both ratings of the scratch slot to the start rating.
        ClubRecord& scratch = club_.slot(ClubTable::kScratchSlot);
        scratch.memberRating = ClubTable::kStartRating;
        scratch.computerRating = ClubTable::kStartRating;
    }

    clocks_.reset();
    // In an online tournament the opponent's clock stops itself once gameOverSent is set, for
    // instance after a resignation or a time-out record was sent.
    clocks_.setTournamentRules(mode == ModeOnlineTournament, [this] { return gameOverSent; });
    // An online tournament game is timed from the start; elsewhere a clock first runs with the
    // first half-move.
    if (mode == ModeOnlineTournament)
        clocks_.start(sideToMove == 1 ? Clocks::Opponent : Clocks::User);
    if (networkGame && peer_) peer_->gameStarted();
}

void GameSession::initialPosition() {
    game_.newGame(TopSideColour);
    // sideToMove starts as the top side's colour: with colour 1 the top side (1) opens, and with
    // colour 2 the user (2) opens. The record at the end starts from that same side.
    sideToMove = TopSideColour;
    gamePhase = PhaseStarted;
    view_.drawBoard(game_.pos.board);

    view_.setLabel(SessionLabel::ThinkTime, Clocks::format(0));
    view_.showLabel(SessionLabel::ThinkTime, settings_.showTime);
    view_.showLabel(SessionLabel::Message, false);
    hideOpeningName();

    writeMoveListHeadings();
    showMoveList();
    showNames();

    view_.drawMaterialPanel(game_.pos.board);
    showTurnHand();
    result = ResultRunning;
    restartRecord(TopSideColour == 1 ? TopSide : BottomSide);
}

void GameSession::writeMoveListHeadings() {
    const QDateTime now = time_.now();
    const QString opponent = mode == ModeUci ? engineName : OpponentName;
    // Only a shorter list is padded. A longer list keeps its move lines after the four headings
    // are overwritten.
    if (game_.moveList.size() < static_cast<size_t>(kMoveListHeadingLines))
        game_.moveList.resize(kMoveListHeadingLines);
    game_.moveList[0] = now.date().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    game_.moveList[1] = now.time().toString(QStringLiteral("hh:mm")).toStdString();
    game_.moveList[2] = (userName + QLatin1Char('/') + opponent).toStdString();
    game_.moveList[3] = std::string(1, ' ');
}

void GameSession::showMoveList() {
    view_.clearMoveList();
    shownMoveLines_ = 0;
    // With index -1 no line is rewritten in place, so every line is appended from line zero.
    showMoveListLine(-1);
}

void GameSession::showMoveListLine(int index) {
    const int count = static_cast<int>(game_.moveList.size());
    // White's move may have cut stale lines of a loaded list: show the list afresh.
    if (count < shownMoveLines_) {
        showMoveList();
        return;
    }
    // A half-move rewrites its full move's line, which may already be on screen after the other
    // side's half of that move.
    if (index >= 0 && index < shownMoveLines_)
        view_.setMoveListLine(index, line(game_.moveList[index]));
    // Lines the list gained, the blank ones it was padded with included, are appended in order.
    for (; shownMoveLines_ < count; ++shownMoveLines_)
        view_.setMoveListLine(shownMoveLines_, line(game_.moveList[shownMoveLines_]));
}

void GameSession::showNames() {
    // Only trailing spaces are cut, so padded names print without a gap before the colon.
    auto trimmed = [](const QString& s) {
        int n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
        return s.left(n);
    };
    const QString opponent = mode == ModeUci ? engineName : OpponentName;
    view_.setLabel(SessionLabel::Names,
                   trimmed(userName) + QStringLiteral(" : ") + trimmed(opponent));
}

void GameSession::showTurnHand() {
    // The turn hand is hidden once a game, whether played or loaded, is over.
    const bool shown = gamePhase != PhaseOver && gamePhase != PhaseLoadedOver;
    view_.showTurnHand(shown, sideToMove);
}

void GameSession::enableForPlay() {
    view_.enableCommand(SessionCommand::GameModes, false);
    view_.enableCommand(SessionCommand::Resign, true);
    view_.setDrawCaption(text(networkGame ? Word::OfferDrawnGame : Word::AgreeDrawnGame));
    // Against the computer the draw command is enabled only from move kDrawFromMove on. A network
    // game allows it at once.
    view_.enableCommand(SessionCommand::Draw, networkGame || game_.moveNumber >= kDrawFromMove);
    view_.enableCommand(SessionCommand::Save, true);
    view_.enableCommand(SessionCommand::SaveHistory, true);
    view_.enableCommand(SessionCommand::Load, !networkGame && mode == ModeSingle);
    view_.enableCommand(SessionCommand::ToMenu, true);
    view_.enableCommand(SessionCommand::Score, !networkGame && mode <= ModeNetTournament);
    showTakeBack();
}

// --- The user's half-move ---

bool GameSession::canUserMove() const {
    // sideToMove 2 is the user. A queued sound, an open draw offer or an unfinished engine
    // handshake blocks the board.
    return gameScreenShown && result == ResultRunning && sideToMove == 2 && !thinking &&
           !DrawOfferPending && !engineStarting && !soundsPending_;
}

bool GameSession::userMove(const Square& from, const Square& to) {
    // An opponent that gives up while the move waits in a dialog (the promotion window) is dealt
    // with once the move is complete, so the game is not ended twice.
    ++userMoving_;
    const bool moved = playUserMove(from, to);
    --userMoving_;
    // Only the outermost call replays a failure that opponentFailed held back, and it does so
    // after the move has fully finished.
    if (userMoving_ == 0 && heldFailure_) {
        const auto [failure, message] = *heldFailure_;
        heldFailure_.reset();
        opponentFailed(failure, message);
    }
    if (moved && userMoving_ == 0) showTakeBack();
    return moved;
}

bool GameSession::playUserMove(const Square& from, const Square& to) {
    if (!canUserMove()) return false;
    // CheckBottomMove rejects the move before any state changes, so a refused move leaves the game
    // untouched.
    if (!CheckBottomMove(game_.pos, from.row, from.col, to.row, to.col)) return false;

    const HalfMove move{from.row, from.col, to.row, to.col, 0};
    // Only single and engine games keep take-back points. Each point copies the whole game, the
    // record length, the opening name, the phase and whether the user's clock ran.
    if (takeBackMode())
        takeBackPoints_.push_back({game_, record_.moves.size(), openingName_, gamePhase,
                                   clocks_.running(Clocks::User)});
    const Position beforePosition = game_.pos;
    const Board before = game_.pos.board;
    const bool capture = takesPiece(before, move);
    const int listLine = game_.moveNumber + kMoveListHeadingLines - 1;  // this full move's line
    // The move itself, a castling rook, a pawn taken en passant, the king's and the rooks'
    // castling flags, the en-passant square for the opponent, the history and the move list.
    applyMove(game_, BottomSide, move);
    // The drop is drawn before anything is asked: a pawn on the far row stands there while the
    // promotion window is open.
    view_.drawSquares(game_.pos.board, changedSquares(before, move));
    char letter = 0;
    // The user's pawn promotes on row 3. The chosen piece is read back from the board to get the
    // engine letter.
    if (kindOf(before.at(from.row, from.col)) == 1 && to.row == 3) {
        PromoteByChoice(game_.pos.board, 0, [this] { return view_.askPromotion(); });
        letter = promotionLetter(game_.pos.board.at(to.row, to.col));
        view_.drawSquares(game_.pos.board, {to});
    }
    // The record reads the piece now standing on the target square, so a promotion is stored as
    // the chosen piece.
    recordMove(move, kindOf(before.at(from.row, from.col)) == 1);
    view_.announceMove(beforePosition, BottomSide, move,
                       letter ? kindOf(game_.pos.board.at(to.row, to.col)) : 0);
    if (!voiceOn())
        view_.playEffect(capture ? QStringLiteral("WRub") : QStringLiteral("WHod"), false);

    // The opponent hears of the move first. The top side's movable map is then built with the top
    // side's en-passant square.
    if (Opponent* opponent = currentOpponent()) opponent->userMoved(game_, move, letter);
    game_.movableMap = BuildMovableMap(TopSide, game_.pos.board, game_.pos.enPassant.topRow,
                                       game_.pos.enPassant.topCol);
    showMoveListLine(listLine);
    showOpeningName();

    if (IsInCheck(game_.pos.board, TopSide)) {
        view_.setLabel(SessionLabel::Message, text(Word::Check));
        view_.showLabel(SessionLabel::Message, true);
    } else {
        view_.showLabel(SessionLabel::Message, false);
    }

    sideToMove = 1;
    view_.drawMaterialPanel(game_.pos.board);
    showTurnHand();

    // The user's clock stops with the drop. It has not run before White's first move of a new
    // game; a game loaded at move 1 started it, and then it is stopped like any other.
    if (clocks_.running(Clocks::User)) {
        clocks_.stop(Clocks::User);
        // A network peer is sent the user's total time after each of the user's moves.
        if (networkGame && peer_) peer_->sendUserTime(clocks_.userClock);
    }

    // Repetition is tested only after Black's half-move. That happens here when the top side is
    // White, and after the opponent's move when the top side is Black.
    if (TopSideColour == 1 && IsRepetition(game_)) result = ResultRepetition;
    if (networkGame && result == ResultRunning) {
        // No search of the peer runs here, so the end test looks at the opponent's legal moves.
        // ResultWon shows as mate, and any other end shows as stalemate.
        result = static_cast<uint8_t>(resultAfterBottomMove(game_));
        if (result != ResultRunning) {
            view_.setLabel(SessionLabel::Message,
                           text(result == ResultWon ? Word::Mate : Word::Stalemate));
            view_.showLabel(SessionLabel::Message, true);
        }
    }
    // Until the turn has passed, the user can neither resign, offer a draw nor save. Leaving is
    // allowed only if this move ended the game.
    view_.enableCommand(SessionCommand::Resign, false);
    view_.enableCommand(SessionCommand::Draw, false);
    view_.enableCommand(SessionCommand::Save, false);
    view_.enableCommand(SessionCommand::ToMenu, result != ResultRunning);

    // The move is complete; its announcement plays, then the turn goes over (or the game ends).
    if (voiceOn()) {
        if (capture) view_.playEffect(QStringLiteral("WRub"), true);
        view_.speakSquare(to, 2, true);
    }
    // The continuation runs only after the queued sounds. It either ends the game or starts the
    // opponent's clock.
    afterSounds([this] {
        if (result != ResultRunning) {
            endGame();
            return;
        }
        clocks_.start(Clocks::Opponent);
        showTakeBack();
    });
    return true;
}

// --- The opponent's half-move ---

bool GameSession::opponentTurnDue() const {
    // A network turn also waits until the peer's move has arrived.
    return gameScreenShown && result == ResultRunning && sideToMove == 1 && !thinking &&
           !engineStarting && !soundsPending_ && (!networkGame || PeerMovePending);
}

void GameSession::peerMoveArrived(const HalfMove& move, char promotionLetter) {
    // The move is only stored here. opponentTurn plays it the next time the turn is due.
    peerMove = move;
    peerPromotion = promotionLetter;
    PeerMovePending = true;
}

void GameSession::opponentTurn() {
    if (!opponentTurnDue()) return;
    // From here on the turn is taken: no second search starts and the mouse is refused.
    sideToMove = 2;
    PeerMovePending = false;
    if (networkGame) {
        OpponentMove answer;
        answer.move = peerMove;
        if (peerPromotion != 0) {
            answer.promotion = OpponentMove::Promotion::Letter;
            answer.promotionLetter = peerPromotion;
        }
        applyOpponentMove(answer);
        return;
    }
    Opponent* opponent = currentOpponent();
    if (!opponent) {
        // Without an opponent the turn is handed back, so a later call can try again.
        sideToMove = 1;
        return;
    }
    thinking = true;
    thinkStart = time_.timeOfDay();
    const bool progressShown = settings_.showTime && !networkGame;
    view_.showProgress(progressShown, 0);
    // The turn number tags both callbacks, so cancelSearch or a later turn turns them into no-ops.
    const uint64_t turn = ++turn_;
    opponent->requestMove(
        game_, level,
        [this, turn, progressShown](int percent) {
            if (turn == turn_ && thinking && progressShown) view_.showProgress(true, percent);
        },
        [this, turn](const OpponentMove& answer) { finishSearch(turn, answer); });
}

void GameSession::finishSearch(uint64_t turn, const OpponentMove& answer) {
    // The answer to a turn that was given up (the game left, ended or replaced) is dropped.
    if (turn != turn_ || !thinking || result != ResultRunning) return;
    thinking = false;
    thinkEnd = time_.timeOfDay();
    double span = thinkEnd - thinkStart;
    // For example, a start at 0.999 and an end at 0.001 give -0.998 + 1 = 0.002 of a day, just
    // under three minutes.
    if (span < 0) span += 1;  // the search ran past midnight
    view_.showProgress(false, 0);
    view_.setLabel(SessionLabel::ThinkTime, Clocks::format(span));
    view_.showLabel(SessionLabel::ThinkTime, settings_.showTime);
    applyOpponentMove(answer);
}

void GameSession::applyOpponentMove(const OpponentMove& answer) {
    // With voice on the square the move starts from is spoken before the move is shown.
    if (!answer.move.isNone() && voiceOn()) {
        view_.speakSquare({answer.move.fromRow, answer.move.fromCol}, 1, true);
        afterSounds([this, answer] { playOpponentMove(answer); });
        showTakeBack();
        return;
    }
    playOpponentMove(answer);
}

void GameSession::playOpponentMove(const OpponentMove& answer) {
    const HalfMove move = answer.move;
    // A none move means the opponent found no legal move. resultAfterTopMove then decides between
    // mate and stalemate.
    const bool hadMove = !move.isNone();
    bool capture = false;
    if (hadMove) {
        capture = takesPiece(game_.pos.board, move);
        const Position beforePosition = game_.pos;
        if (!voiceOn())
            view_.playEffect(capture ? QStringLiteral("WRub") : QStringLiteral("WHod"), false);
        const int listLine = game_.moveNumber + kMoveListHeadingLines - 1;  // this full move's line
        const bool pawnMoved = kindOf(game_.pos.board.at(move.fromRow, move.fromCol)) == 1;
        applyMove(game_, TopSide, move);
        // A peer's promotion letter chooses the piece. Every other answer goes through
        // PromoteToQueens.
        if (answer.promotion == OpponentMove::Promotion::Letter) {
            PromoteByChoice(game_.pos.board, answer.promotionLetter,
                            [this] { return view_.askPromotion(); });
        } else {
            PromoteToQueens(game_.pos.board);
        }
        recordMove(move, pawnMoved);
        // A promotion shows as a piece that was a pawn before the move and is no longer a pawn
        // after it.
        const bool promoted = kindOf(beforePosition.board.at(move.fromRow, move.fromCol)) == 1 &&
                              kindOf(game_.pos.board.at(move.toRow, move.toCol)) != 1;
        view_.announceMove(beforePosition, TopSide, move,
                           promoted ? kindOf(game_.pos.board.at(move.toRow, move.toCol)) : 0);
        view_.drawBoard(game_.pos.board);
        showMoveListLine(listLine);
        showOpeningName();
    }
    // The map is rebuilt whether or not the opponent moved, so the user's next clicks are checked
    // against this position.
    game_.movableMap = BuildMovableMap(BottomSide, game_.pos.board, game_.pos.enPassant.bottomRow,
                                       game_.pos.enPassant.bottomCol);

    result = static_cast<uint8_t>(resultAfterTopMove(game_, hadMove));
    showBoardMessage(IsInCheck(game_.pos.board, BottomSide));

    // A peer reports its own time; the opponent's clock has not run before White's first move.
    const bool firstWhiteMove = TopSideColour == 1 && game_.moveNumber == 1;
    // A network opponent's clock is set instead from the peer's reports in peerTimeArrived.
    if (!networkGame && !firstWhiteMove) clocks_.stop(Clocks::Opponent);

    view_.drawMaterialPanel(game_.pos.board);
    // The first real move turns a freshly started game into one being played.
    if (hadMove && gamePhase == PhaseStarted) gamePhase = PhasePlaying;
    showTurnHand();
    if (TopSideColour == 2 && result == ResultRunning && IsRepetition(game_))
        result = ResultRepetition;

    // The move is complete; its announcement plays, then the user's turn begins (or the game
    // ends).
    if (hadMove && voiceOn()) {
        if (capture && result != ResultWon) view_.playEffect(QStringLiteral("WRub"), true);
        view_.speakSquare({move.toRow, move.toCol}, 2, false);
    }
    afterSounds([this] {
        if (result == ResultRunning)
            clocks_.start(Clocks::User);
        else
            endGame();
        // Commands are enabled again only while the game screen is still shown, because endGame
        // may have gone back to the menu.
        if (gameScreenShown) enableAfterOpponentMove();
    });
    showTakeBack();
}

// Sounds are queued, never waited for: no nested event loops outside modal dialogs. A step
// finishes all its changes, the view plays the waiting sounds in order, and the step after them
// continues from the queue's end. Until then the session refuses everything else of the game.
void GameSession::afterSounds(std::function<void()> next) {
    // Each call supersedes the steps still pending: only the continuation holding the latest
    // soundStep_ runs, and cancelSearch bumps the number to drop them all.
    const uint64_t step = ++soundStep_;
    soundsPending_ = true;
    view_.afterSounds([this, step, next = std::move(next)] {
        if (step != soundStep_) return;
        soundsPending_ = false;
        next();
    });
}

void GameSession::showOpeningName() {
    const int name = OpeningName(game_.history, TopSideColour);
    if (name < 0) return;  // a name stays until the next one or the end of the game
    openingName_ = name;
    // Opening names are consecutive words starting at Word::SpanishGame, indexed by the number
    // that OpeningName returns.
    view_.setLabel(SessionLabel::Opening,
                   text(static_cast<Word>(static_cast<int>(Word::SpanishGame) + name)));
    view_.showLabel(SessionLabel::Opening, true);
}

void GameSession::hideOpeningName() {
    openingName_ = -1;
    view_.setLabel(SessionLabel::Opening, QString());
    view_.showLabel(SessionLabel::Opening, false);
}

void GameSession::showBoardMessage(bool userInCheck) {
    // A draw by repetition does not reach the stalemate text. It takes the check branch or the
    // hidden branch instead.
    if (result == ResultLost || result == ResultWon) {
        view_.setLabel(SessionLabel::Message, text(Word::Mate));
    } else if (result == ResultDrawn) {
        view_.setLabel(SessionLabel::Message, text(Word::Stalemate));
    } else if (userInCheck) {
        view_.setLabel(SessionLabel::Message, text(Word::Check));
    } else {
        view_.showLabel(SessionLabel::Message, false);
        return;
    }
    view_.showLabel(SessionLabel::Message, true);
}

void GameSession::enableAfterOpponentMove() {
    const bool over = result != ResultRunning;
    view_.enableCommand(SessionCommand::Resign, !over);
    view_.enableCommand(SessionCommand::Save, !over);
    view_.enableCommand(SessionCommand::Draw,
                        !over && (networkGame || game_.moveNumber >= kDrawFromMove));
    view_.enableCommand(SessionCommand::ToMenu, true);
    showTakeBack();
}

// --- Ending ---

void GameSession::resign() {
    if (!gameScreenShown || result != ResultRunning || soundsPending_) return;
    // Only the first button confirms; any other answer keeps the game going.
    if (view_.askQuestion(12) != 1) return;
    cancelSearch();
    result = ResultLost;
    if (networkGame && peer_) peer_->sendRecord(QString::fromLatin1(kResignRecord));
    // Setting gameOverSent also stops the opponent's tournament clock through the rule set up in
    // newGame.
    gameOverSent = true;
    endGame();
}

void GameSession::draw() {
    if (!gameScreenShown || result != ResultRunning || soundsPending_) return;
    if (networkGame) {
        // Only one draw offer can be open at a time.
        if (DrawOfferPending || view_.askQuestion(13) != 1) return;
        if (peer_) peer_->sendRecord(QString::fromLatin1(kDrawOfferRecord));
        DrawOfferPending = true;
        // The peer's answer ends the wait; meanwhile its clock runs.
        clocks_.stop(Clocks::User);
        clocks_.start(Clocks::Opponent);
        return;
    }
    // Against the computer a draw may be agreed only late in the game.
    if (game_.moveNumber < kDrawFromMove) return;
    if (view_.askQuestion(14) != 1) return;
    cancelSearch();
    result = ResultDrawn;
    endGame();
}

void GameSession::timeOut() {
    // A time-out that comes after the game ended, or after the screen closed, is ignored.
    if (!gameScreenShown || result != ResultRunning) return;
    cancelSearch();
    result = ResultLost;
    if (networkGame && peer_) peer_->sendRecord(QString::fromLatin1(kTimeOutRecord));
    gameOverSent = true;
    view_.askQuestion(19);
    endGame();
}

void GameSession::opponentFailed(OpponentFailure failure, const QString& message) {
    // While playUserMove runs, the failure is held and userMove replays it once the move is
    // complete. A second failure in that time replaces the first.
    if (userMoving_ > 0) {
        heldFailure_ = std::pair{failure, message};
        return;
    }
    engineStarting = false;
    // The message is shown even when the game is already over or the screen is closed.
    view_.showMessage(message, {}, {});
    if (!gameScreenShown || result != ResultRunning) return;
    cancelSearch();
    PeerMovePending = false;
    DrawOfferPending = false;
    // An opponent that fails in a running game counts as a win for the user.
    result = ResultWon;
    gameOverSent = true;
    endGame();
}

// --- The peer's records ---

bool GameSession::peerMoveExpected() const {
    // True while a network game waits for the peer's move and none is stored yet.
    return networkGame && gameScreenShown && result == ResultRunning && sideToMove == 1 &&
           !PeerMovePending;
}

void GameSession::peerResigned() {
    if (!networkGame || !gameScreenShown || result != ResultRunning) return;
    PeerMovePending = false;
    DrawOfferPending = false;
    result = ResultWon;
    view_.askQuestion(15);  // "Your opponent has surrendered!"
    endGame();
}

void GameSession::peerTimeOver() {
    if (!networkGame || !gameScreenShown || result != ResultRunning) return;
    PeerMovePending = false;
    DrawOfferPending = false;
    result = ResultWon;
    // Both clocks stop before the question, so no time is counted while it stays open.
    clocks_.stopBoth();
    view_.askQuestion(20);  // "Your opponent's time has expired!"
    endGame();
}

void GameSession::peerOffersDraw() {
    if (!networkGame || !gameScreenShown || result != ResultRunning) return;
    if (view_.askQuestion(14) == 1) {
        // The game may have ended while the question was open.
        if (result != ResultRunning) return;
        result = ResultDrawn;
        if (peer_) peer_->sendRecord(QString::fromLatin1(kDrawAcceptRecord));
        clocks_.stop(Clocks::User);
        endGame();
        return;
    }
    // The decline path repeats the check, since the game may also have ended while the question
    // was open.
    if (result != ResultRunning) return;
    if (peer_) peer_->sendRecord(QString::fromLatin1(kDrawDeclineRecord));
    // The offering side is to move: its clock runs again.
    clocks_.stop(Clocks::User);
    clocks_.start(Clocks::Opponent);
}

void GameSession::peerAnswersDraw(bool accepted) {
    // An answer nobody asked for is not taken.
    if (!networkGame || !gameScreenShown || result != ResultRunning || !DrawOfferPending) return;
    if (accepted) {
        clocks_.stop(Clocks::Opponent);
        result = ResultDrawn;
        DrawOfferPending = false;
        view_.askQuestion(16);  // "Your opponent has agreed on a drawn game."
        endGame();
        return;
    }
    view_.askQuestion(17);  // "Your opponent has disagreed on a drawn game."
    // Once the message is confirmed the board takes the user's move again, on the user's clock.
    DrawOfferPending = false;
    // The user's clock resumes only if it is still the user's turn.
    if (result == ResultRunning && sideToMove == 2) {
        clocks_.stop(Clocks::Opponent);
        clocks_.start(Clocks::User);
    }
}

void GameSession::peerTimeArrived(double opponentTime) {
    if (!networkGame || !gameScreenShown) return;
    // The peer's reported total replaces the opponent's clock instead of time being counted here.
    clocks_.stop(Clocks::Opponent);
    clocks_.opponentClock = opponentTime;
    if (clocks_.onChanged) clocks_.onChanged();
}

void GameSession::sendChat(const QString& line) {
    if (!networkGame || !peer_ || line.isEmpty()) return;
    // Chat is cut to twenty characters both in the record sent and in the local chat line. It is
    // sent with a leading 's'.
    peer_->sendRecord(QLatin1Char('s') + line.left(20));
    view_.addChatLine(userName + QStringLiteral(": ") + line.left(20));
}

void GameSession::peerChat(const QString& line) {
    if (!networkGame) return;
    view_.playSound(QStringLiteral("SMessage"));
    view_.addChatLine(OpponentName + QStringLiteral(": ") + line);
}

GameFacts GameSession::facts(int gameResult) const {
    GameFacts f;
    f.mode = mode;
    f.networkGame = networkGame;
    f.netRole = NetRole;
    f.result = gameResult;
    f.userName = userName;
    f.opponentName = mode == ModeUci ? engineName : OpponentName;
    // An empty move list gives an empty date.
    f.moveListDate = line(game_.moveList.empty() ? std::string() : game_.moveList[0]);
    f.engineDepth = settings_.engineDepth;
    f.tournamentRating = tournamentRating;
    f.opponentTournamentRating = opponentTournamentRating;
    return f;
}

void GameSession::endGame() {
    // Ending a second time, or without a result, does nothing. ResultNoGame is the value set when
    // leaving to the menu.
    if (!gameScreenShown || result == ResultRunning || result == ResultNoGame) return;
    cancelSearch();
    // The engine's program ends with its game, whatever the user chooses next.
    if (mode == ModeUci && engine_) engine_->leave();
    engineStarting = false;
    // A loaded game that ends keeps its loaded mark, as PhaseLoadedOver.
    gamePhase = gamePhase >= PhaseLoaded ? PhaseLoadedOver : PhaseOver;
    hideOpeningName();
    if (result == ResultLost) view_.playEffect(QStringLiteral("WBad"), false);
    if (result == ResultWon) view_.playEffect(QStringLiteral("WWin"), false);
    showTurnHand();
    clocks_.stopBoth();
    view_.enableCommand(SessionCommand::Resign, false);
    view_.enableCommand(SessionCommand::Draw, false);
    showTakeBack();

    // The stored result lets the repetition question still be asked after a repetition has been
    // folded into a plain draw for the animation and the bookkeeping.
    const uint8_t storedResult = result;
    if (result == ResultRepetition) result = ResultDrawn;
    view_.animateResult(result);

    const BookkeepingOutcome& outcome = books_.recordResult(facts(result));
    lastScore = outcome.lastScore;
    // The bookkeeping returns the mode to continue in, and it replaces the current one.
    mode = static_cast<uint8_t>(outcome.mode);

    if (storedResult == ResultRepetition) view_.askQuestion(11);
    const int answer = view_.askQuestion(result == ResultLost ? 2 : result == ResultWon ? 1 : 18);
    // announceResult runs only after the user has answered the result question.
    books_.announceResult();

    // Answer 2 returns to the menu and leaves any engine and peer. Otherwise the screen stays, and
    // a network game gets its save and menu commands back.
    if (answer == 2) {
        if (mode == ModeUci && engine_) engine_->leave();
        if (networkGame && peer_) peer_->leave();
        gameScreenShown = false;
        menuScreenShown = true;
        mode = ModeNone;
        clocks_.stopBoth();
        view_.showMenuScreen();
    } else if (networkGame) {
        view_.enableCommand(SessionCommand::Save, true);
        view_.enableCommand(SessionCommand::ToMenu, true);
    }
}

bool GameSession::leaveToMenu() {
    if (!gameScreenShown || soundsPending_) return false;
    const bool running = result == ResultRunning;
    // Kind 0 means no question is asked, so a finished game is left at once.
    int kind = 0;
    if (running) {
        if (networkGame || mode == ModeUci) {
            kind = 9;  // "The party will be considered lost!"
        } else if (mode == ModeSingle) {
            kind = 8;
        } else {
            kind = 10;  // "The score will be lost!"
        }
    }
    if (kind != 0 && view_.askQuestion(kind) != 1) return false;

    cancelSearch();
    if (mode == ModeUci && engine_) engine_->leave();
    if (running) {
        // Leaving a running club game removes its member. A running engine or network game is
        // recorded as lost.
        if (!networkGame && isClubMember(mode))
            mode = static_cast<uint8_t>(books_.removeMember(mode));
        if (mode == ModeUci || networkGame) books_.recordAbandonedGame(facts(ResultLost));
    }
    view_.onlineGameLeft();
    // ResultNoGame makes later endGame calls and late replies do nothing.
    result = ResultNoGame;
    mode = ModeNone;
    if (networkGame && peer_) peer_->leave();
    clocks_.stopBoth();
    gameScreenShown = false;
    menuScreenShown = true;
    takeBackPoints_.clear();
    showTakeBack();
    view_.showMenuScreen();
    return true;
}

void GameSession::showScore() {
    view_.showRecords(networkGame ? 2 : mode == ModeUci ? 4 : 3);
}

bool GameSession::loadGame(const std::vector<std::string>& lines, SavedGameError* error) {
    if (error) *error = SavedGameError::None;
    // Loading is allowed only in a single game, with no search or sound pending.
    if (!gameScreenShown || networkGame || mode != ModeSingle || thinking || soundsPending_)
        return false;
    const SavedGameError read = readSavedGame(lines, game_);
    if (error) *error = read;
    // The session's own state is changed only after a successful read. The error, if any, goes out
    // through error.
    if (read != SavedGameError::None) return false;

    TopSideColour = game_.pos.topSideColour;
    // A loaded game always resumes with the user to move and the user's clock running.
    sideToMove = 2;
    gamePhase = PhaseLoaded;
    result = ResultRunning;
    view_.setPieceColours(TopSideColour);
    view_.drawBoard(game_.pos.board);
    view_.drawMaterialPanel(game_.pos.board);
    view_.showLabel(SessionLabel::Message, false);
    hideOpeningName();
    game_.movableMap = BuildMovableMap(BottomSide, game_.pos.board, 0, 0);
    // The record and the take-back points start again from the loaded position.
    restartRecord(BottomSide);
    showMoveList();
    showTurnHand();
    enableForPlay();
    clocks_.stopBoth();
    clocks_.start(Clocks::User);
    return true;
}

bool GameSession::mayClose() {
    if (soundsPending_) return false;
    if (gameScreenShown) {
        const bool running = result == ResultRunning;
        // Closing a finished game asks the plain question. A running network game, or a running
        // game in another scored mode, asks a warning instead.
        int kind = 5;  // "To leave game?"
        if (running && networkGame) {
            kind = 6;  // "The party will be considered lost!"
        } else if (running && mode != ModeSingle && mode != ModeUci) {
            kind = 7;  // "The score will be lost!"
        }
        if (view_.askQuestion(kind) != 1) return false;
        cancelSearch();
        if (mode == ModeUci && engine_) engine_->leave();
        // Closing a running club game removes its member. Here only tournament network games
        // record the abandoned game as lost, while leaveToMenu records every running network and
        // engine game.
        if (running && !networkGame && isClubMember(mode)) books_.removeMember(mode);
        if (running && networkGame && (mode == ModeNetTournament || mode == ModeOnlineTournament))
            books_.recordAbandonedGame(facts(ResultLost));
        if (networkGame && peer_) peer_->leave();
    }
    shutdown();
    return true;
}

void GameSession::shutdown() {
    cancelSearch();
    clocks_.stopBoth();
}

// --- Take back ---

bool GameSession::takeBackMode() const {
    return !networkGame && (mode == ModeSingle || mode == ModeUci);
}

bool GameSession::canTakeBack() const {
    return gameScreenShown && takeBackMode() && result == ResultRunning &&
           !takeBackPoints_.empty() && !soundsPending_ && userMoving_ == 0 && !engineStarting;
}

void GameSession::showTakeBack() {
    view_.enableCommand(SessionCommand::TakeBack, canTakeBack());
}

bool GameSession::takeBack() {
    if (!canTakeBack()) return false;
    TakeBackPoint point = std::move(takeBackPoints_.back());
    takeBackPoints_.pop_back();
    // The number of recorded half-moves that are undone: 2 when both the user's move and the reply
    // are taken back, 1 when no reply had been recorded yet.
    const int undone = static_cast<int>(record_.moves.size() - point.recordMoves);

    // A reply still being worked out is given up: its answer, should it come, is dropped.
    cancelSearch();
    // Whatever time has passed stays on the clocks; the user, to move again, is on the clock.
    clocks_.stop(Clocks::Opponent);
    // The user's clock is put back to the running state it had when the point was taken.
    if (point.userClockRan) {
        if (!clocks_.running(Clocks::User)) clocks_.start(Clocks::User);
    } else {
        clocks_.stop(Clocks::User);
    }

    // The whole game is restored from the copy, and then the record is cut back to the point's
    // length.
    game_ = std::move(point.game);
    record_.moves.resize(point.recordMoves);
    gamePhase = point.gamePhase;
    sideToMove = 2;
    // The opponent gets the restored game and the number of half-moves that were undone.
    if (Opponent* opponent = currentOpponent()) opponent->takeBack(game_, undone);

    view_.drawBoard(game_.pos.board);
    view_.drawMaterialPanel(game_.pos.board);
    showMoveList();
    if (point.openingName >= 0) {
        openingName_ = point.openingName;
        view_.setLabel(SessionLabel::Opening,
                       text(static_cast<Word>(static_cast<int>(Word::SpanishGame) + openingName_)));
        view_.showLabel(SessionLabel::Opening, true);
    } else {
        hideOpeningName();
    }
    showBoardMessage(IsInCheck(game_.pos.board, BottomSide));
    showTurnHand();
    // Commands are set as after an opponent's move, since the user is to move again.
    enableAfterOpponentMove();
    return true;
}

void GameSession::recordMove(const HalfMove& move, bool pawnMoved) {
    LegalMove played;
    played.move = move;
    // The spare field is always stored as 0.
    played.move.spare = 0;
    const int kind = kindOf(game_.pos.board.at(move.toRow, move.toCol));
    // A pawn that arrives as another kind is a promotion, and the new kind is recorded.
    if (pawnMoved && kind != 1) played.promotion = static_cast<uint8_t>(kind);
    record_.moves.push_back(played);
}

void GameSession::restartRecord(int side) {
    record_ = PgnGame{};
    record_.start = game_;
    record_.startSide = side;
    // A new record start drops all take-back points, because they refer to the old record.
    takeBackPoints_.clear();
}

// --- Games and positions from other programs ---

PgnGame GameSession::pgnGame() const {
    PgnGame pgn;
    pgn.start = record_.start;
    pgn.startSide = record_.startSide;
    pgn.startHalfMoveClock = record_.startHalfMoveClock;
    pgn.moves = record_.moves;
    const auto name = [](const QString& s) {
        const std::string trimmed = s.trimmed().toStdString();
        // Blank names become "?".
        return trimmed.empty() ? std::string(1, '?') : trimmed;
    };
    // TopSideColour 1 makes the opponent White; with any other colour the user is White.
    const bool userWhite = TopSideColour != 1;
    const std::string user = name(userName);
    const std::string opponent = name(mode == ModeUci ? engineName : OpponentName);
    pgn.white = userWhite ? user : opponent;
    pgn.black = userWhite ? opponent : user;
    // The move list's first heading is the day the game began, "dd.MM.yyyy".
    if (!game_.moveList.empty()) {
        const QDate day =
            QDate::fromString(QString::fromStdString(game_.moveList[0]), QStringLiteral("dd.MM.yyyy"));
        // An unreadable heading leaves the PGN date unset.
        if (day.isValid()) pgn.date = day.toString(QStringLiteral("yyyy.MM.dd")).toStdString();
    }
    const char* outcome = "*";
    if (result == ResultWon) outcome = userWhite ? "1-0" : "0-1";
    if (result == ResultLost) outcome = userWhite ? "0-1" : "1-0";
    if (result == ResultDrawn || result == ResultRepetition) outcome = "1/2-1/2";
    pgn.result = std::string(outcome);
    return pgn;
}

std::string GameSession::fen() const {
    int side = TopSide, clock = 0;
    (void)playPgnMoves(record_, side, clock);
    return positionToFen(game_.pos, side, clock, game_.moveNumber);
}

GameSession::ContinueRefusal GameSession::continueGame(const PgnGame& record) {
    // A move waiting in a dialog or a pending sound refuses the request for now, as does an open
    // game other than a single one.
    if (soundsPending_ || userMoving_ > 0) return ContinueRefusal::NotNow;
    if (gameScreenShown && (networkGame || mode != ModeSingle)) return ContinueRefusal::NotNow;
    int side = TopSide, clock = 0;
    Game final = playPgnMoves(record, side, clock);
    // The record must end with the user, the bottom side, to move.
    if (side != BottomSide) return ContinueRefusal::NotNow;
    if (!hasLegalMove(final.pos, BottomSide)) return ContinueRefusal::NoMoveLeft;

    // Without a game screen, a single game against the computer is started first. If its screen
    // does not open, nothing is taken over.
    if (!gameScreenShown) {
        singleGameWithPc();
        if (!gameScreenShown) return ContinueRefusal::NotNow;
    } else {
        cancelSearch();
    }
    // The headings are written after the replayed game has replaced game_, so they carry the new
    // game's names and the current time.
    game_ = std::move(final);
    writeMoveListHeadings();
    TopSideColour = game_.pos.topSideColour;
    sideToMove = 2;
    gamePhase = PhaseLoaded;
    result = ResultRunning;
    game_.movableMap = BuildMovableMap(BottomSide, game_.pos.board, game_.pos.enPassant.bottomRow,
                                       game_.pos.enPassant.bottomCol);
    // The record is copied without its names, date or result.
    record_ = PgnGame{};
    record_.start = record.start;
    record_.startSide = record.startSide;
    record_.startHalfMoveClock = record.startHalfMoveClock;
    record_.moves = record.moves;
    takeBackPoints_.clear();

    view_.setPieceColours(TopSideColour);
    view_.drawBoard(game_.pos.board);
    view_.drawMaterialPanel(game_.pos.board);
    // Hiding first clears the old opening, so showOpeningName either shows the record's opening or
    // leaves the label hidden.
    hideOpeningName();
    showOpeningName();
    showBoardMessage(IsInCheck(game_.pos.board, BottomSide));
    showMoveList();
    showNames();
    showTurnHand();
    enableForPlay();
    // The clocks start again from zero, with the user's clock running.
    clocks_.reset();
    clocks_.start(Clocks::User);
    return ContinueRefusal::None;
}

}  // namespace chess
