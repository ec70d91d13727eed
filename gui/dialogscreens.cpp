/*
 * Builds each dialog for screenshots: it is created, set to the state the picture needs and
 * prepared, and then any animation is frozen so that repeated grabs look the same. The records
 * dialog reads one shared set of sample tables, created on first use and kept until the program
 * ends, so the pointers handed to it stay valid. The About window's fader is stepped by hand to a
 * fully faded first line and then stopped.
 */
#include "dialogscreens.h"

#include "formabout.h"
#include "formdamka.h"
#include "forminfo.h"
#include "formlink.h"
#include "formquest.h"
#include "gifanimation.h"
#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/wordtables.h"
#include "textfader.h"

namespace chess {

namespace {

// The tables behind the records windows; they live as long as the program, like the real ones.
struct SampleTables {
    ClubTable club;
    HistoryTable network{RecordKind::Network};
    HistoryTable engine{RecordKind::Engine};

    // Fills the top ten, the member in slot 1 and the first three rows of each history table;
    // everything else keeps the tables' defaults.
    SampleTables() {
        const char* names[10] = {"Alexander", "Marina", "Nikolai", "Helga", "Pierre",
                                 "Svetlana",  "Ivan",   "Claire",  "Boris", "Anna"};
        const int scores[10] = {9, 8, 6, 6, 5, 4, 2, 1, 0, -3};
        for (int i = 0; i < ClubTable::kTopTenRows; ++i) {
            TopTenEntry& entry = club.topTen()[i];
            entry.name = QString::fromLatin1(names[i]);
            entry.score = scores[i];
            entry.free = false;
        }
        // Slot 1 is the slot makeInfoForScreenshot points the records window at.
        ClubRecord& member = club.slot(1);
        member = ClubTable::newMember(QStringLiteral("Marina"), QStringLiteral("secret"));
        member.games = 27;
        member.wins = 15;
        member.losses = 8;
        member.draws = 4;
        member.score = 7;
        member.seriesGames = 7;
        member.seriesWins = 4;
        member.seriesLosses = 2;
        member.seriesDraws = 1;
        member.seriesScore = 2;

        struct Pairing {
            const char* date;
            const char* user;
            const char* opponent;
            // The network rows give depth 0, and the engine rows give depths of 4 to 8.
            int userWins, opponentWins, games, depth;
        };
        const Pairing net[3] = {{"21.10.2023", "Marina", "Nikolai", 3, 2, 6, 0},
                                {"19.10.2023", "Marina", "Pierre", 1, 1, 2, 0},
                                {"02.09.2023", "Ivan", "Helga", 0, 4, 5, 0}};
        const Pairing uci[3] = {{"21.10.2023", "Marina", "Stockfish 16", 0, 3, 4, 8},
                                {"20.10.2023", "Ivan", "Fruit 2.1", 1, 2, 3, 4},
                                {"11.10.2023", "Marina", "Crafty 23.4", 2, 2, 5, 6}};
        for (int i = 0; i < 3; ++i) {
            // Each pass writes row i of both history tables: the network one from net and the
            // engine one from uci.
            for (auto [table, row] : {std::pair{&network, net[i]}, std::pair{&engine, uci[i]}}) {
                HistoryEntry& entry = table->entries()[i];
                entry.date = QString::fromLatin1(row.date);
                entry.userName = QString::fromLatin1(row.user);
                entry.opponentName = QString::fromLatin1(row.opponent);
                entry.userWins = row.userWins;
                entry.opponentWins = row.opponentWins;
                entry.games = row.games;
                entry.depth = row.depth;
                entry.free = false;
            }
        }
    }
};

const SampleTables& sampleTables() {
    // Constructed on the first call and kept until the program exits, so every records window gets
    // the same tables.
    static const SampleTables tables;
    return tables;
}

// Stops a dialog's picture on the frame a player sees longest.
void settle(GifAnimation* picture, int frame) {
    // Stopping before the jump keeps the timer from moving past the chosen frame; a negative frame
    // number means frame 0.
    picture->stop();
    picture->jumpToFrame(frame < 0 ? 0 : frame);
}

}  // namespace

std::vector<int> questionKinds() {
    std::vector<int> kinds;
    for (int kind = 1; kind <= 20; ++kind) kinds.push_back(kind);
    return kinds;
}

std::unique_ptr<TFormQuest> makeQuestForScreenshot(int kind, QWidget* parent) {
    auto form = std::make_unique<TFormQuest>(parent);
    form->setQuestionKind(kind);
    form->setScore(12, 3);
    form->prepare();
    // Settled after prepare, so the frame chosen here stays showing whatever prepare did to the
    // picture.
    settle(form->picture(), TFormQuest::stopFrame(kind));
    return form;
}

std::unique_ptr<TFormLink> makeLinkForScreenshot(int lines, QWidget* parent) {
    auto form = std::make_unique<TFormLink>(parent);
    const QString line1 = text(Word::CantFind) + QStringLiteral("ZarBoards02.dll");
    // A count below 2 leaves the second line empty, and a count below 3 leaves the link empty; a
    // count below 1 still gives the first line.
    const QString line2 =
        lines >= 2 ? text(Word::FileIncorrectOrAbsent) + QStringLiteral("Chess.clb") : QString();
    const QString link = lines >= 3 ? QStringLiteral("http://127.0.0.1:8080/help") : QString();
    form->setLines(line1, line2, link);
    form->prepare();
    return form;
}

std::unique_ptr<TFormInfo> makeInfoForScreenshot(int kind, QWidget* parent) {
    const SampleTables& tables = sampleTables();
    auto form = std::make_unique<TFormInfo>(parent);
    form->setTables(&tables.club, &tables.network, &tables.engine);
    // The same slot that SampleTables filled with the sample member.
    form->setMemberSlot(1);
    form->setRecordsKind(kind);
    form->prepare();
    settle(form->picture(), 0);
    return form;
}

std::unique_ptr<TFormDamka> makeDamkaForScreenshot(int pieceSet, int topSideColour,
                                                   QWidget* parent) {
    auto form = std::make_unique<TFormDamka>(parent);
    form->setPieceSet(pieceSet);
    form->setTopSideColour(topSideColour);
    form->prepare();
    return form;
}

std::unique_ptr<TFormAbout> makeAboutForScreenshot(int kind, QWidget* parent) {
    // Any kind other than 1 gives the About window.
    auto form = std::make_unique<TFormAbout>(kind == 1 ? TFormAbout::Dedication : TFormAbout::About,
                                             parent);
    form->prepare();
    TTextFader* fader = form->fader();
    while (fader->lineIndex() < 0 || fader->fadeProgress() < 100) fader->step();
    fader->setActive(false);
    return form;
}

}  // namespace chess
