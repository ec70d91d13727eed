// The chess program: one window, started from the program folder beside its resource packs.
#include <QApplication>

#include "mainwindow.h"
#include "onlinewiring.h"
#include "res/chessres.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    chess::initCompiledResources();
    chess::TForm1::Options options;
    options.programFolder = QCoreApplication::applicationDirPath();
    chess::TForm1 window(options);
    // The online half: start-up steps, the room's online pictures, the account lamp.
    new chess::OnlineWiring(window);
    window.show();
    return app.exec();
}
