/*
 * Builds a main window for pictures in a program folder of its own holding copies of three data
 * files, with audio off and an optional search seed; every message it raises is printed and
 * counted as a failure, and every question is answered 1.
 */
#include "shotwindow.h"

#include <QDir>
#include <QFile>
#include <cstdio>

ShotWindow::ShotWindow(const QString& bin, int& failures, std::optional<uint32_t> searchSeed)
    : failures_(failures) {
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
        QFile::copy(QDir(bin).filePath(name), QDir(program.path()).filePath(name));
    chess::TForm1::Options options;
    options.programFolder = program.path();
    options.audio = false;
    options.searchSeed = searchSeed;
    window = std::make_unique<chess::TForm1>(options);
    window->messageHook = [this](const QString& l1, const QString&, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(l1));
        ++failures_;
    };
    window->questionHook = [](int) { return 1; };
}

bool ShotWindow::start() {
    window->show();
    if (window->firstPaint()) return true;
    std::fprintf(stderr, "the window was not painted\n");
    ++failures_;
    return false;
}
