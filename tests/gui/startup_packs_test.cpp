// The start-up of the real main window from a program folder without its resource packs: each
// missing pack is named in the message window, the board and pieces fall back to the built-in
// flat art, and the voice stays off for the run. A pack in the parent folder is found instead.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/artstore.h"
#include "gui/mainwindow.h"
#include "gui/soundplayer.h"
#include "res/chessres.h"
#include "store/settings.h"

using namespace chess;

class StartupPacksTest : public QObject {
    Q_OBJECT

  private:
    // <root>/program is the program folder; <root> is its parent, searched second.
    QTemporaryDir root_;
    QString program_;
    QStringList messages_;

    void writeSettings(int board, int pieceSet) {
        Settings s;
        s.board = board;
        s.pieceSet = pieceSet;
        s.voice = true;
        QVERIFY(s.save(QDir(program_).filePath(QString::fromLatin1(SettingsFileName))));
    }

    std::unique_ptr<TForm1> start() {
        TForm1::Options options;
        options.programFolder = program_;
        options.audio = false;
        auto window = std::make_unique<TForm1>(options);
        window->messageHook = [this](const QString& l1, const QString&, const QString&) {
            messages_ << l1;
        };
        window->questionHook = [](int) { return 1; };
        messages_.clear();
        window->show();
        return window;
    }

  private slots:
    void initTestCase() {
        initCompiledResources();
        QVERIFY(root_.isValid());
        program_ = QDir(root_.path()).filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program_));
        // Only the record files: without them the program rightly refuses to start at all.
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(program_).filePath(name)));
    }

    void missingPacks_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("pieceSet");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("boardAfter");
        QTest::addColumn<int>("pieceSetAfter");
        const QString boards = QStringLiteral("Can`t find ZarBoards02.rcc");
        const QString pieces = QStringLiteral("Can`t find ZarChess01.rcc");
        const QString speech = QStringLiteral("Can`t find ZarBSpeech2.rcc");
        QTest::newRow("perspective board, upright set")
            << 12 << 11 << QStringList{boards, pieces, speech} << 0 << 1;
        QTest::newRow("flat board from the pack") << 3 << 2 << QStringList{boards, speech} << 0 << 2;
        QTest::newRow("last perspective board, last upright set")
            << 24 << 31 << QStringList{boards, pieces, speech} << 0 << 1;
        QTest::newRow("built-in art only") << 0 << 4 << QStringList{speech} << 0 << 4;
    }

    void missingPacks() {
        QFETCH(int, board);
        QFETCH(int, pieceSet);
        QFETCH(QStringList, messages);
        QFETCH(int, boardAfter);
        QFETCH(int, pieceSetAfter);
        writeSettings(board, pieceSet);
        auto window = start();
        QVERIFY(window->firstPaint());
        QCOMPARE(messages_, messages);
        QCOMPARE(window->settings().board, boardAfter);
        QCOMPARE(window->settings().pieceSet, pieceSetAfter);
        QCOMPARE(window->art().boardStyle(), boardAfter);
        QCOMPARE(window->art().pieceSet(), pieceSetAfter);
        QVERIFY(!window->art().board().isNull());
        for (int kind = 1; kind <= 6; ++kind) {
            QVERIFY(!window->art().piece(ArtStore::White, kind).isNull());
            QVERIFY(!window->art().piece(ArtStore::Black, kind).isNull());
        }
        // No spoken squares for the rest of the run.
        QVERIFY(!window->settings().voice);
        QVERIFY(!window->sounds().speechAvailable());
        QVERIFY(window->started());
    }

    // Last, since a pack once registered stays registered: packs beside the parent folder.
    void packsInTheParentFolder() {
        for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
            QVERIFY(QFile::link(QDir(CHESS_BIN_DIR).filePath(QString::fromLatin1(pack)),
                                QDir(root_.path()).filePath(QString::fromLatin1(pack))));
        writeSettings(12, 11);
        auto window = start();
        QVERIFY(window->firstPaint());
        QCOMPARE(messages_, QStringList());
        QCOMPARE(window->art().boardStyle(), 12);
        QCOMPARE(window->art().pieceSet(), 11);
        QVERIFY(window->settings().voice);
        QVERIFY(window->sounds().speechAvailable());
    }
};

QTEST_MAIN(StartupPacksTest)
#include "startup_packs_test.moc"
