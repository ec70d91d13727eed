#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <optional>

#include "gui/mainwindow.h"

// The main window the pictures are taken of: a program folder of its own in a temporary folder
// (the record files copied from bin), no sound device, every question answered "Yes" without a
// window, and every message printed and counted in failures, since a picture run expects none.
struct ShotWindow {
    ShotWindow(const QString& bin, int& failures, std::optional<uint32_t> searchSeed = {});
    // Shows the window and runs its first paint; false, said and counted, when that failed.
    bool start();

    QTemporaryDir program;
    std::unique_ptr<chess::TForm1> window;

  private:
    int& failures_;
};
