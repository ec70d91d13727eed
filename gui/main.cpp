// The chess program: one window, started from the program folder beside its resource packs.
#include <QApplication>

#include "mainwindow.h"
#include "onlinewiring.h"
#include "res/chessres.h"
#include "store/datafolder.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    chess::initCompiledResources();
    chess::TForm1::Options options;
    // Settings and record files: beside the executable, or the user's own folder for an installed
    // copy; the packs are found beside the executable either way.
    options.programFolder = chess::dataFolder(QCoreApplication::applicationDirPath());
    chess::TForm1 window(options);
    // The online half: start-up steps, the room's online pictures, the account lamp.
    new chess::OnlineWiring(window);
    window.show();
    return app.exec();
}
