// The widget tests need a QApplication; without a display they run on the offscreen platform
// (also while CTest lists them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QResource>

#include "res/chessres.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    chess::initCompiledResources();
    QResource::registerResource(QStringLiteral(CHESS_BIN_DIR "/ZarChess01.rcc"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
