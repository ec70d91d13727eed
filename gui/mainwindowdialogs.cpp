// The main window's modal windows: questions, messages, the promotion choice and the records.
#include <QFileInfo>
#include <utility>

#include "dialogplacement.h"
#include "formabout.h"
#include "formdamka.h"
#include "forminfo.h"
#include "formlink.h"
#include "formopt.h"
#include "formpw.h"
#include "formquest.h"
#include "formtable.h"
#include "game/peerlink.h"
#include "mainwindow.h"

namespace chess {

// The hook answers in place of the window. Otherwise the window shows the series score and top-ten
// place from the bookkeeping outcome, so books_ must exist before any question is asked.
int TForm1::askQuestion(int kind) {
    if (questionHook) return questionHook(kind);
    TFormQuest quest(this);
    const BookkeepingOutcome& outcome = books_->outcome();
    quest.setScore(outcome.seriesScore, outcome.topTenPlace);
    return quest.ask(kind);
}

// With messageHook set, no window opens and all three texts go to the hook unchanged.
void TForm1::showMessage(const QString& line1, const QString& line2, const QString& link) {
    if (messageHook) {
        messageHook(line1, line2, link);
        return;
    }
    TFormLink::showMessage(this, line1, line2, link);
}

// The answer comes from the typed move's piece first, then the hook, then the window.
// std::exchange empties typedPromotion_, so it answers one promotion only.
int TForm1::askPromotion() {
    // A typed move that named its piece ("e8=Q") is not asked again.
    if (typedPromotion_) return *std::exchange(typedPromotion_, std::nullopt);
    if (promotionHook) return promotionHook();
    TFormDamka damka(this);
    // The choice is drawn in the current piece set and the board's top-side colour.
    return damka.choose(settings_.pieceSet, game_->board()->topSideColour());
}

void TForm1::showAbout(int kind) {
    if (aboutHook) {
        aboutHook(kind);
        return;
    }
    // Kind 1 opens the Dedication; every other kind opens About.
    TFormAbout window(kind == 1 ? TFormAbout::Dedication : TFormAbout::About, this);
    // Only the About window plays its sound, at its first paint and under the sound setting.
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
    // The score page's slot follows the session mode: mode 3 gives slot 3, while mode 0 or 7 gives
    // slot 10.
    info.setTables(&club_, &networkHistory_, &engineHistory_);
    // The score page describes the member whose club game is on.
    // A new member's first game is kept in the scratch slot 6 until it ends.
    info.setMemberSlot(session_->mode >= 1 && session_->mode <= 6 ? session_->mode : 10);
    info.showRecords(kind);
}

void TForm1::openOptions() {
    // A registered dialog means one is already open, so a second call opens nothing.
    if (optionsDialog_) return;
    TFormOpt options(*this, this);
    centreOverMainWindow(&options);
    options.exec();
}

void TForm1::setPeerLink(PeerLink* link) {
    peerLink_ = link;
}

std::optional<ClubChoice> TForm1::runClubWindow() {
    TFormTable table(club_, this);
    table.confirmMember = [this](int mode) { return confirmClubMember(mode); };
    table.showResults = [this](int slot) {
        TFormInfo info(this);
        info.setTables(&club_, &networkHistory_, &engineHistory_);
        info.setMemberSlot(slot);
        info.showRecords(3);
    };
    // This runs after the two callbacks are set, so the online part sees or replaces them before
    // the window runs.
    if (clubWindowSetup) clubWindowSetup(table);
    if (!table.run()) return std::nullopt;
    return ClubChoice{table.chosenMode(), table.userName()};
}

std::optional<QString> TForm1::confirmClubMember(int mode) {
    TFormPw welcome(club_, settings_, this);
    welcome.setup(mode, false);
    if (!welcome.run()) return std::nullopt;
    return welcome.playerName();
}

std::optional<QString> TForm1::confirmEngineGame(const QString& engineName) {
    TFormPw welcome(club_, settings_, this);
    welcome.setEngineName(engineName);
    // The engine name is set before setup, which takes the engine mode.
    welcome.setup(ModeUci, false);
    if (!welcome.run()) return std::nullopt;
    return welcome.playerName();
}

std::optional<NetworkChoice> TForm1::askNetworkWelcome(int mode, PeerLink& link) {
    TFormPw welcome(club_, settings_, this);
    welcome.setPeerLink(&link);
    welcome.readPublicAddress = publicAddressHook;
    // The link and the address reader are set before setup; true marks the network form.
    welcome.setup(mode, true);
    if (!welcome.run()) return std::nullopt;
    return NetworkChoice{welcome.netRole(), welcome.playerName(), welcome.opponentName()};
}

}  // namespace chess
