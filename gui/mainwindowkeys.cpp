// The main window's keyboard play and screen-reader support: the move box, the letters typed on
// the board, and the last half-move told in words.
#include <QApplication>

#include "mainwindow.h"
#include "moveentry.h"
#include "movewords.h"
#include "store/wordtables.h"

namespace chess {

void TForm1::connectKeyboard() {
    QLineEdit* box = game_->moveBox();
    connect(box, &QLineEdit::returnPressed, this, [this, box] {
        if (playTypedMove(box->text())) box->clear();
    });
    BoardView* board = game_->board();
    board->onTypedLetter = [box](const QString& letter) {
        box->setFocus(Qt::OtherFocusReason);
        box->setText(letter);
    };
    // Escape in the move box gives the keys back to the board.
    auto* back = new QAction(box);
    back->setShortcut(Qt::Key_Escape);
    back->setShortcutContext(Qt::WidgetShortcut);
    box->addAction(back);
    connect(back, &QAction::triggered, this, [box, board] {
        box->clear();
        board->setFocus(Qt::OtherFocusReason);
    });
}

bool TForm1::playTypedMove(const QString& typed) {
    // While the user may not move (the opponent's turn, a search, sounds playing, no game), the
    // text stays in the box as a dropped piece goes back.
    if (!session_->canUserMove()) {
        QApplication::beep();
        return false;
    }
    const TypedMove t = readTypedMove(session_->game().pos, typed);
    if (t.status == TypedMove::Empty) return false;
    if (t.status != TypedMove::Ok) {
        const Word why = t.status == TypedMove::Ambiguous ? Word::TypedMoveAmbiguous
                         : t.status == TypedMove::Illegal ? Word::TypedMoveIllegal
                                                          : Word::TypedMoveNotAMove;
        showMessage(text(why) + typed.trimmed());
        return false;
    }
    if (t.promotes && t.promotionAnswer != 0) typedPromotion_ = t.promotionAnswer;
    const bool played = session_->userMove(Square{t.move.fromRow, t.move.fromCol},
                                           Square{t.move.toRow, t.move.toCol});
    typedPromotion_.reset();
    // The board's drawing follows the session's, as after a drop.
    return played;
}

void TForm1::announceMove(const Position& before, int side, const HalfMove& move,
                          int promotionKind) {
    LegalMove m;
    m.move = move;
    m.promotion = static_cast<uint8_t>(promotionKind);
    lastAnnounced_ = Announced{before, side, m};
    game_->announce(spokenMove(before, side, m));
}

void TForm1::applyKeyboardLanguage() {
    if (lastAnnounced_)
        game_->announce(
            spokenMove(lastAnnounced_->before, lastAnnounced_->side, lastAnnounced_->move));
}

}  // namespace chess
