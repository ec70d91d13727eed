// Writes generated files under one output folder and lists them in a Qt resource collection
// file (.qrc) for rcc.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class Output {
  public:
    // Files go to folder/prefix/…, the listing to folder/listName.qrc with the given prefix.
    Output(const QString& folder, const QString& listName, const QString& prefix);
    ~Output();

    void png(const QString& name, const QImage& image);
    void jpeg(const QString& name, const QImage& image, int quality);
    void bytes(const QString& fileName, const QByteArray& data);
    QString folder() const { return folder_; }

  private:
    QString folder_;
    QString listName_;
    QString prefix_;
    QStringList files_;
};
