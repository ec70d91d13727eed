// The profile window: the fourteen profile texts and the avatar, a 200 x 250 JPEG drawn in its
// frame. Both are stored on the service with the owner's password.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace chess {

class OnlineSession;

class TFAcc2 : public QDialog {
    Q_OBJECT

  public:
    TFAcc2(OnlineSession& online, QWidget* parent = nullptr);

    std::function<void(const QString&)> message = [](const QString&) {};
    // Picks a picture file; empty when cancelled.
    std::function<QString()> pickPicture;
    // Where "Ava/<nick>.jpg" is kept.
    QString programFolder;

    void FormShow();
    void ButtonOkIClick();  // update the information
    void ButtonOKFClick();  // update the photo
    // Loads a picture file as the new avatar; false (with the message) unless it is a JPEG of
    // exactly 200 x 250.
    bool choosePicture(const QString& path);

    QLineEdit* edit(int field) const { return edits_[field]; }
    QPushButton* ButtonOkI = nullptr;
    QPushButton* ButtonOKF = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showAvatar();

    OnlineSession& online_;
    QLineEdit* edits_[14] = {};
    QLabel* labels_[14] = {};
    QLabel* avatar_ = nullptr;
    QImage picture_;
    QByteArray jpeg_;
    int pending_ = 0;
};

}  // namespace chess
