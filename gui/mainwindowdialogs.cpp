// The main window's modal windows: questions, messages, the promotion choice and the records.
#include <QFileInfo>

#include "formabout.h"
#include "formdamka.h"
#include "forminfo.h"
#include "formlink.h"
#include "formquest.h"
#include "mainwindow.h"

namespace chess {

int TForm1::askQuestion(int kind) {
    if (questionHook) return questionHook(kind);
    TFormQuest quest(this);
    const BookkeepingOutcome& outcome = books_->outcome();
    quest.setScore(outcome.seriesScore, outcome.topTenPlace);
    return quest.ask(kind);
}

void TForm1::showMessage(const QString& line1, const QString& line2, const QString& link) {
    if (messageHook) {
        messageHook(line1, line2, link);
        return;
    }
    TFormLink::showMessage(this, line1, line2, link);
}

int TForm1::askPromotion() {
    if (promotionHook) return promotionHook();
    TFormDamka damka(this);
    return damka.choose(settings_.pieceSet, game_->board()->topSideColour());
}

void TForm1::showAbout(int kind) {
    if (aboutHook) {
        aboutHook(kind);
        return;
    }
    TFormAbout window(kind == 1 ? TFormAbout::Dedication : TFormAbout::About, this);
    if (kind != 1)
        window.onFirstPaint = [this] {
            sounds_->playEffect(QStringLiteral("WAbout"), false, settings_.sound);
        };
    window.exec();
}

void TForm1::showRecords(int kind) {
    if (recordsHook) {
        recordsHook(kind);
        return;
    }
    TFormInfo info(this);
    info.setTables(&club_, &networkHistory_, &engineHistory_);
    // The score page describes the member whose club game is on.
    info.setMemberSlot(session_->mode >= 1 && session_->mode <= 5 ? session_->mode : 10);
    info.showRecords(kind);
}

}  // namespace chess
