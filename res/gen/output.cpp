/*
 * Writes each generated file straight away under folder/prefix and records its name; the
 * destructor then writes the sorted names as the .qrc listing. png and jpeg encode into memory and
 * hand the bytes to bytes. A failed file write prints a message and exits with status 1.
 */
#include "output.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>

Output::Output(const QString& folder, const QString& listName, const QString& prefix)
    : folder_(folder), listName_(listName), prefix_(prefix) {
    QDir().mkpath(folder_ + "/" + prefix_);
}

Output::~Output() {
    // Sorting makes the listing independent of the order in which files were generated.
    files_.sort();
    QByteArray qrc =
        "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/" + prefix_.toUtf8() + "\">\n";
    for (const QString& f : files_)
        qrc += "  <file alias=\"" + f.toUtf8() + "\">" + prefix_.toUtf8() + "/" + f.toUtf8() +
               "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    QSaveFile out(folder_ + "/" + listName_ + ".qrc");
    // QSaveFile replaces the .qrc only on commit, so a failed write leaves any earlier listing
    // intact.
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc) != qrc.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s.qrc\n", qPrintable(listName_));
        std::exit(1);
    }
}

void Output::bytes(const QString& fileName, const QByteArray& data) {
    QFile f(folder_ + "/" + prefix_ + "/" + fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    // Reached only after a complete write, so only written files are listed.
    files_ << fileName;
}

void Output::png(const QString& name, const QImage& image) {
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    bytes(name + ".png", data);
}

void Output::jpeg(const QString& name, const QImage& image, int quality) {
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the image is flattened to RGB32 first.
    image.convertToFormat(QImage::Format_RGB32).save(&buf, "JPEG", quality);
    bytes(name + ".jpg", data);
}
