// The options dialog and the club through the real main window on the offscreen platform: every
// option acts at once (language, theme, board and pieces with the fallback when the upright
// pieces are missing, the level of a running game), and a club game is started from the club
// window, confirmed in the welcome dialog and played to its result, reaching the ladder and the
// records window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "game/peerlink.h"
#include "gui/artstore.h"
#include "gui/colorbutton.h"
#include "gui/forminfo.h"
#include "gui/formopt.h"
#include "gui/formpw.h"
#include "gui/formtable.h"
#include "gui/fwhint.h"
#include "gui/gifanimation.h"
#include "gui/mainwindow.h"
#include "gui/theme.h"
#include "gui/zarlabel.h"
#include "res/chessres.h"
#include "store/clubtable.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

// Runs `act` on the next modal window of type T once it is up (inside its own event loop).
template <class T>
void whenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        // A failed check inside `act` must not leave the window waiting for ever.
        QPointer<T> guard(w);
        QTimer::singleShot(20000, [guard] {
            if (guard && guard->isVisible()) {
                qWarning("a modal window was left open");
                guard->done(QDialog::Rejected);
            }
        });
        act(w);
    });
    timer->start();
}

// The pointer goes over the button, then clicks it.
void press(ColorButton* button) {
    const QPoint c = button->rect().center();
    QMouseEvent move(QEvent::MouseMove, QPointF(c), QPointF(button->mapToGlobal(c)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

}  // namespace

class OptionsClubTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir program_;
    std::unique_ptr<TForm1> window_;
    std::vector<int> questions_;
    std::vector<QString> messages_;
    std::vector<int> answers_;

    int nextAnswer(int kind) {
        questions_.push_back(kind);
        if (answers_.empty()) return 1;
        const int a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }

  private slots:
    void initTestCase() {
        initCompiledResources();
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(program_.path()).filePath(name)));
        // The boards and the voice are there; the upright pieces come later.
        for (const char* pack : {ArtStore::BoardsPack, ArtStore::SpeechPack})
            QVERIFY(ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(pack)));
    }

    void init() {
        questions_.clear();
        messages_.clear();
        answers_.clear();
        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        options.searchSeed = 3;
        window_ = std::make_unique<TForm1>(options);
        window_->questionHook = [this](int kind) { return nextAnswer(kind); };
        window_->messageHook = [this](const QString& l1, const QString&, const QString&) {
            messages_.push_back(l1);
        };
        window_->show();
        QVERIFY(window_->firstPaint());
        messages_.clear();
    }

    void cleanup() {
        window_->questionHook = [](int) { return 1; };
        window_.reset();
        setCurrentLanguage(Language::English);
        setCurrentTheme(0);
    }

    // Without the upright pieces a perspective board is refused with "Can`t find ..." and the
    // board, the flat set and both lists stay as they were; with them, crossing between flat and
    // perspective boards selects set 11 or set 1 and the preview changes size.
    void boardsAndPieceSets() {
        TForm1& w = *window_;
        TFormOpt opt(w);
        opt.FormShow();
        opt.ComboBoxBoardChange(3);
        opt.ComboBoxFig2DChange(2);
        QCOMPARE(w.settings().board, 3);
        QCOMPARE(w.settings().pieceSet, 3);
        QCOMPARE(w.art().pieceSet(), 3);

        opt.ComboBoxBoardChange(8);
        QCOMPARE(messages_, std::vector<QString>{text(Word::CantFind) + "ZarChess01.rcc"});
        QCOMPARE(w.settings().board, 3);
        QCOMPARE(w.settings().pieceSet, 3);
        QCOMPARE(w.art().boardStyle(), 3);
        QCOMPARE(opt.comboBoxBoard()->currentIndex(), 3);
        QCOMPARE(opt.comboBoxFig2D()->currentIndex(), 2);
        QVERIFY(opt.comboBoxFig2D()->isEnabled());
        QVERIFY(!opt.comboBoxFig3D()->isEnabled());
        QCOMPARE(opt.comboBoxFig3D()->currentIndex(), -1);

        QVERIFY(ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(ArtStore::PiecesPack)));
        opt.ComboBoxBoardChange(8);
        QCOMPARE(w.settings().board, 8);
        QCOMPARE(w.settings().pieceSet, 11);
        QVERIFY(w.art().upright());
        QVERIFY(opt.comboBoxFig3D()->isEnabled());
        QVERIFY(!opt.comboBoxFig2D()->isEnabled());
        QCOMPARE(opt.comboBoxFig3D()->currentIndex(), 0);
        QCOMPARE(opt.comboBoxFig2D()->currentIndex(), -1);
        QCOMPARE(opt.image2()->geometry(), QRect(165, 140, 69, 140));
        QCOMPARE(opt.image3()->pos(), QPoint(265, 140));
        opt.ComboBoxFig3DChange(4);
        QCOMPARE(w.settings().pieceSet, 15);
        // Another perspective board keeps the set.
        opt.ComboBoxBoardChange(12);
        QCOMPARE(w.settings().pieceSet, 15);

        opt.ComboBoxBoardChange(5);
        QCOMPARE(w.settings().pieceSet, 1);
        QCOMPARE(opt.comboBoxFig2D()->currentIndex(), 0);
        QCOMPARE(opt.comboBoxFig2D()->currentText(), text(Word::Classical));
        QCOMPARE(opt.image2()->geometry(), QRect(200, 200, 70, 70));
        QCOMPARE(opt.image2()->pixmap().height(), 70);
        QCOMPARE(messages_.size(), size_t(1));
    }

    // A language switch re-labels the main window and the dialog at once, with the character set
    // of the language on the dialog's lists, the hint window and the message label.
    void languageSwitch() {
        TForm1& w = *window_;
        TFormOpt opt(w);
        opt.FormShow();
        QCOMPARE(opt.flagAnimation()->picture(), QStringLiteral("GFEng"));
        opt.ComboBoxLangChange(2);
        QCOMPARE(w.settings().language, 2);
        QCOMPARE(currentLanguage(), Language::German);
        QCOMPARE(w.menuBar()->actions().first()->text(), text(Word::MenuGame, Language::German));
        QCOMPARE(w.action("MGamePCT")->text(), text(Word::TournamentWithPc, Language::German));
        QCOMPARE(w.windowTitle(), text(Word::Chess, Language::German));
        QCOMPARE(w.gameScreen()->button(5)->text(), text(Word::Setup, Language::German));
        QCOMPARE(opt.windowTitle(), text(Word::Setup, Language::German));
        QCOMPARE(opt.labels().first()->text(), text(Word::FirstCourse, Language::German));
        QCOMPARE(opt.comboBoxLang()->itemText(0), text(Word::English, Language::German));
        QCOMPARE(opt.comboBoxLang()->currentIndex(), 2);
        QCOMPARE(opt.comboBoxBoard()->itemText(7), text(Word::Board2DSansshit, Language::German));
        QCOMPARE(opt.flagAnimation()->picture(), QStringLiteral("GFDeu"));
        QCOMPARE(opt.comboBoxItMax()->property("charset").toInt(), 238);
        QCOMPARE(w.hintWindow()->charset(), 238);

        opt.ComboBoxLangChange(1);
        QCOMPARE(opt.comboBoxItMax()->property("charset").toInt(), 204);
        QCOMPARE(opt.checkBoxRain()->property("charset").toInt(), 204);
        QCOMPARE(w.hintWindow()->charset(), 204);
        QCOMPARE(w.gameScreen()->messageLabel()->charset(), 204);
        QCOMPARE(opt.checkBoxSound()->text(), text(Word::ToEnabled, Language::Russian));
        opt.ComboBoxLangChange(0);
        QCOMPARE(w.hintWindow()->charset(), 238);
        QCOMPARE(w.gameScreen()->messageLabel()->charset(), 238);
        QCOMPARE(opt.comboBoxLang()->currentText(), QStringLiteral("English"));
    }

    // A theme switch recolours the dialog, the main window's buttons and hint, and the title.
    void themeSwitch() {
        TForm1& w = *window_;
        w.endSplash();
        TFormOpt opt(w);
        opt.FormShow();
        QVERIFY(opt.comboBoxTema()->isEnabled());
        opt.ComboBoxTemaChange(1);
        QCOMPARE(w.settings().theme, 1);
        QCOMPARE(currentTheme(), 1);
        QCOMPARE(opt.okButton()->faceColour(), themeColour(1, 7));
        QCOMPARE(w.gameScreen()->button(1)->faceColour(), themeColour(1, 7));
        QCOMPARE(opt.labels().first()->palette().color(QPalette::WindowText), themeColour(1, 5));
        QCOMPARE(opt.comboBoxBoard()->palette().color(QPalette::Base), themeColour(1, 6));
        const QImage dialog = opt.grab().toImage();
        QCOMPARE(dialog.pixelColor(2, 0), themeColour(1, 19));
        opt.ComboBoxTemaChange(0);
        QCOMPARE(opt.okButton()->faceColour(), themeColour(0, 7));
        QCOMPARE(opt.grab().toImage().pixelColor(2, 0), themeColour(0, 19));
    }

    // During a game the first-move and theme lists are disabled; a new level reaches the
    // running single game at once; rain changes only the setting.
    void duringAGame() {
        TForm1& w = *window_;
        w.endSplash();
        w.session().singleGameWithPc();
        TFormOpt opt(w);
        opt.FormShow();
        QVERIFY(!opt.comboBoxfHod()->isEnabled());
        QVERIFY(!opt.comboBoxTema()->isEnabled());
        QVERIFY(opt.comboBoxItMax()->isEnabled());
        // The confirmation animation rests on frame 3 and plays on a change up to its next rest.
        QCOMPARE(opt.smallAnimation()->currentFrame(), 3);
        QVERIFY(!opt.smallAnimation()->isRunning());
        opt.ComboBoxItMaxChange(0);
        QVERIFY(opt.smallAnimation()->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!opt.smallAnimation()->isRunning(), 10000);
        QVERIFY(opt.smallAnimation()->currentFrame() == 1 ||
                opt.smallAnimation()->currentFrame() == 3);
        QCOMPARE(w.session().level, 3);
        QCOMPARE(w.settings().level, 3);
        opt.ComboBoxItMaxChange(3);
        QCOMPARE(w.session().level, 7);
        QCOMPARE(opt.comboBoxItMax()->toolTip(), text(Word::Depth) + "3");
        opt.ComboBoxItMaxChange(1);
        QCOMPARE(opt.comboBoxItMax()->toolTip(), text(Word::Depth) + "2");
        opt.CheckBoxRainClick(true);
        QVERIFY(w.settings().rain);
        QVERIFY(!w.sounds().rainPlaying());
        opt.CheckBoxSoundClick(false);
        opt.CheckBoxShowTimeClick(false);
        QVERIFY(!w.settings().sound);
        QVERIFY(!w.settings().showTime);
        // Who moves first, on the menu screen.
        opt.ComboBoxfHodChange(1);
        QCOMPARE(w.settings().firstMove, 1);
    }

    // "Ok" closes only with the pointer over it; Escape closes too. The menu item opens it.
    void okAndEscape() {
        TForm1& w = *window_;
        w.endSplash();
        QVERIFY(w.action("MOptions")->isEnabled());
        bool clickedWithoutPointer = false;
        whenShown<TFormOpt>([&](TFormOpt* opt) {
            QVERIFY(w.optionsDialog() == opt);
            QTest::mouseClick(opt->okButton(), Qt::LeftButton, {},
                              opt->okButton()->rect().center());
            clickedWithoutPointer = opt->isVisible();
            press(opt->okButton());
        });
        w.action("MOptions")->trigger();
        QVERIFY(clickedWithoutPointer);
        QVERIFY(!w.optionsDialog());
        whenShown<TFormOpt>([&](TFormOpt* opt) { QTest::keyClick(opt, Qt::Key_Escape); });
        w.action("MOptions")->trigger();
        QVERIFY(!w.optionsDialog());
    }

    // The network welcome dialog goes through the window's peer link: the host listens, and the
    // link's readiness closes the dialog with the role and the name for the session.
    void networkWelcome() {
        struct Link : PeerLink {
            int port = 0;
            bool listen(quint16 p) override {
                port = p;
                return true;
            }
            void connectTo(const QString&, quint16) override {}
            bool connectionFailed() const override { return false; }
            void close() override {}
        } link;
        TForm1& w = *window_;
        w.endSplash();
        w.setPeerLink(&link);
        QVERIFY(w.action("MGameNet1")->isEnabled());
        QVERIFY(w.action("MGameNetT")->isEnabled());
        whenShown<TFormPw>([&](TFormPw* pw) {
            QVERIFY(pw->networked());
            pw->edit1()->setText(QStringLiteral("Olga"));
            pw->edit3()->setText(QStringLiteral("6012"));
            press(pw->okButton());
            QCOMPARE(link.port, 6012);
            QCOMPARE(pw->label4()->text(), text(Word::WaitingForContender));
            link.onReady();
        });
        const std::optional<NetworkChoice> choice = w.runWelcomeDialog(ModeSingle);
        QVERIFY(choice);
        QCOMPARE(choice->netRole, 1);
        QCOMPARE(choice->userName, QStringLiteral("Olga"));
        QCOMPARE(w.settings().netPort, QStringLiteral("6012"));
        w.setPeerLink(nullptr);
    }

    // A new member joins from the club window, plays black and resigns with the mouse: the member
    // enters the ladder, the club file is written, the club window then lists the member and its
    // "?" opens the records window. A wrong password is refused and the right one starts the
    // member's next game.
    void clubGameThroughTheWindows() {
        TForm1& w = *window_;
        w.endSplash();
        QVERIFY(w.action("MGamePCT")->isEnabled());
        whenShown<TFormTable>([&](TFormTable* table) {
            QCOMPARE(table->rowButton(1)->text(), text(Word::Freey));
            whenShown<TFormPw>([&](TFormPw* pw) {
                QCOMPARE(pw->mode(), 6);
                QTest::keyClicks(pw->edit1(), QStringLiteral("Tester"));
                QTest::keyClicks(pw->edit2(), QStringLiteral("abc"));
                QTest::keyClicks(pw->edit3(), QStringLiteral("abd"));
                press(pw->okButton());
                QCOMPARE(pw->label4()->text(), text(Word::PasswordsDoNotCoincide));
                pw->edit3()->clear();
                QTest::keyClicks(pw->edit3(), QStringLiteral("abc"));
                QTest::keyClick(pw->edit3(), Qt::Key_Return);
            });
            press(table->newPlayerButton());
        });
        w.action("MGamePCT")->trigger();
        GameSession& s = w.session();
        QCOMPARE(int(s.mode), 6);
        QVERIFY(!s.networkGame);
        QCOMPARE(s.userName, QStringLiteral("Tester"));
        QCOMPARE(int(s.TopSideColour), 1);  // a new member starts with black
        QCOMPARE(s.level, 5);
        QVERIFY(w.action("MScore")->isEnabled());

        // The score page of the game in progress describes the new member.
        whenShown<TFormInfo>([&](TFormInfo* info) {
            QCOMPARE(info->recordsKind(), 3);
            QCOMPARE(info->windowTitle(), text(Word::InformationAboutPlayer) + "Tester");
            info->accept();
        });
        press(w.gameScreen()->button(1));

        // Resign with the mouse, then "To menu" in the result question.
        answers_ = {1, 2};
        QTRY_VERIFY_WITH_TIMEOUT(s.canUserMove() || s.sideToMove == 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(s.canUserMove(), 60000);
        press(w.gameScreen()->button(2));
        QTRY_VERIFY(w.menuScreen()->isVisible());
        QCOMPARE(questions_.front(), 12);

        ClubTable onDisk;
        QCOMPARE(onDisk.read(QDir(program_.path()).filePath("Chess.clb")), RecordValidity::Valid);
        QCOMPARE(onDisk.slot(1).memberName, QStringLiteral("Tester"));
        QCOMPARE(onDisk.slot(1).games, 1);
        QCOMPARE(onDisk.slot(1).losses, 1);

        // The next game: the member's row, a wrong password, then the right one.
        bool sawResults = false;
        whenShown<TFormTable>([&](TFormTable* table) {
            QCOMPARE(table->rowButton(1)->text(), QStringLiteral("Tester"));
            QVERIFY(table->infoButton(1)->isEnabled());
            QVERIFY(!table->rowButton(2)->isEnabled());
            whenShown<TFormInfo>([&](TFormInfo* info) {
                sawResults = info->windowTitle() == text(Word::InformationAboutPlayer) + "Tester";
                info->accept();
            });
            press(table->infoButton(1));
            whenShown<TFormPw>([&](TFormPw* pw) {
                QCOMPARE(pw->edit1()->text(), QStringLiteral("Tester"));
                QVERIFY(!pw->edit1()->isEnabled());
                QTest::keyClicks(pw->edit2(), QStringLiteral("abx"));
                press(pw->okButton());
                QCOMPARE(pw->label4()->text(), text(Word::IncorrectPassword));
                QVERIFY(pw->isVisible());
                pw->edit2()->clear();
                QTest::keyClicks(pw->edit2(), QStringLiteral("abc"));
                press(pw->okButton());
            });
            press(table->rowButton(1));
        });
        w.menuScreen()->command(MenuScreen::TournamentWithPc);
        QVERIFY(sawResults);
        QCOMPARE(int(s.mode), 1);
        QCOMPARE(s.userName, QStringLiteral("Tester"));
        QCOMPARE(int(s.TopSideColour), 2);  // the second game with white
        QVERIFY(s.gameScreenShown);
    }
};

QTEST_MAIN(OptionsClubTest)
#include "options_club_test.moc"
