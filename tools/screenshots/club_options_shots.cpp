// Pictures of the options dialog (flat and upright previews, both themes), the club window (free
// and taken slots), the welcome dialog (member, new member, engine, network) and the passport, in
// all four languages, into <output>/club-options/<language>/.
#include "club_options_shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdio>

#include "game/peerlink.h"
#include "gui/colorbutton.h"
#include "gui/formopt.h"
#include "gui/formpw.h"
#include "gui/formserverinfo.h"
#include "gui/formtable.h"
#include "gui/mainwindow.h"
#include "gui/theme.h"
#include "shotwindow.h"
#include "store/clubtable.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// The widget is shown and events are processed so that it is laid out and painted before grab. It
// is hidden again whatever the outcome. Returns false, with a message, when the grab is empty or
// the file cannot be written.
bool saveShot(QWidget& widget, const QString& path) {
    widget.show();
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    widget.hide();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

// A new ShotWindow is made for each language. A language whose window fails to start is skipped
// without counting a shot failure here. Returns the failures that were counted.
int shootClubAndOptions(const QString& bin, const QString& out) {
    int failures = 0;
    const char* languages[4] = {"en", "ru", "de", "fr"};
    for (int language = 0; language < 4; ++language) {
        const QString folder = out + "/club-options/" + languages[language];
        QDir().mkpath(folder);
        ShotWindow mainWindow(bin, failures);
        TForm1& window = *mainWindow.window;
        if (!mainWindow.start()) continue;
        // Index 0 to 3 follows the order of languages, and applyLanguage must come after it is
        // set.
        window.settings().language = language;
        window.applyLanguage();
        window.endSplash();
        auto shot = [&](QWidget& w, const QString& name) {
            if (!saveShot(w, folder + "/" + name + ".png")) ++failures;
        };

        // Two themes times two boards give four options pictures. The board value picks the
        // "upright" or "flat" name.
        for (int theme : {0, 1}) {
            window.applyTheme(theme);
            for (int board : {3, 8}) {
                window.applyBoardAndPieces(board, board == 8 ? 11 : 1);
                // The dialog is built after the theme and board are applied, so it shows them.
                TFormOpt opt(window);
                shot(opt, QStringLiteral("options-%1-theme%2")
                              .arg(board == 8 ? "upright" : "flat")
                              .arg(theme));
            }
        }
        // Theme and board are reset before the club and welcome pictures.
        window.applyTheme(0);
        window.applyBoardAndPieces(0, 1);

        ClubTable club;
        {
            TFormTable table(club);
            shot(table, "club-free");
        }
        // Three slots are filled so that the second club picture shows taken slots.
        club.slot(1) = ClubTable::newMember(QStringLiteral("Konstantin"), QStringLiteral("a"));
        club.slot(2) = ClubTable::newMember(QStringLiteral("Marina"), QStringLiteral("b"));
        club.slot(3) = ClubTable::newMember(QStringLiteral("Вячеслав"), QStringLiteral("c"));
        {
            TFormTable table(club);
            shot(table, "club-taken");
        }
        Settings& settings = window.settings();
        settings.playerName = QStringLiteral("Anna");
        settings.netPort = QStringLiteral("5000");
        settings.netAddress = QStringLiteral("192.168.0.10");
        // Each setup mode is paired with the file name of its picture.
        const std::pair<int, const char*> welcomes[] = {
            {1, "welcome-member"}, {6, "welcome-new-member"}, {8, "welcome-engine"}};
        for (const auto& [mode, name] : welcomes) {
            TFormPw pw(club, settings);
            pw.setEngineName(QStringLiteral("Stockfish"));
            pw.setup(mode, false);
            // Only the member picture types a password and presses the button, so its message is
            // in the shot.
            if (mode == 1) {
                pw.edit2()->setText(QStringLiteral("abc"));
                pw.CButton1Click();  // a wrong password: the message shows
            }
            shot(pw, QString::fromLatin1(name));
        }
        {
            TFormPw pw(club, settings);
            // Made apart from the loop, because it needs the client button selected and the port
            // field cleared before the button press.
            pw.setup(7, true);
            pw.clientButton()->setChecked(true);
            pw.CButton3Click();
            pw.edit3()->clear();
            pw.CButton1Click();  // no port: the message shows
            shot(pw, "welcome-network");
        }
        {
            // The city is set before the passport is built, so the dialog shows it.
            settings.city = QStringLiteral("K");
            TFormServerInfo passport(settings);
            shot(passport, "passport");
        }
    }
    return failures;
}

}  // namespace chess
