/*
 * Builds the profile window as a grid, with the avatar down the left column and fourteen
 * label-and-edit rows. kLabels and field() list the fields in the same order, so row n always
 * names and edits the same TInfo14 text. FormShow fills the rows from the session's user record
 * each time the window appears, and both save buttons stay off until something is typed or a
 * picture is chosen. Clicking the avatar runs pickPicture and then choosePicture; the photo button
 * keeps a local copy and then uploads the raw JPEG bytes. Each request raises pending_ until its
 * answer returns, and while pending_ is above zero the window refuses to close.
 */
#include "gui/tfacc2.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>

#include "gui/avatarframe.h"
#include "online/onlinesession.h"
#include "store/wordtables.h"

namespace chess {

namespace {
const Word kLabels[14] = {Word::YourName,        Word::YourLastName, Word::BriefInformation,
                          Word::YourPhoneNumber, Word::YourEmail,    Word::YourWebSite,
                          Word::YourSkype,       Word::YourOk,       Word::YourVk,
                          Word::YourTelegram,    Word::YourFacebook, Word::YourTwitter,
                          Word::YourInstagramm,  Word::YourYouTube};

// Returns the TInfo14 text for row n in the same order as kLabels, so label n and edit n always
// name the same field; n must be 0 to 13.
QString* field(TInfo14& i, int n) {
    QString* order[14] = {&i.Name1,    &i.Name2,   &i.About,      &i.Telephone, &i.EMailO,
                          &i.WebSite,  &i.Skype,   &i.OK,         &i.VK,        &i.Telegram,
                          &i.FaceBook, &i.Twitter, &i.Instagramm, &i.YouTube};
    return order[n];
}
}  // namespace

TFAcc2::TFAcc2(OnlineSession& online, QWidget* parent) : QDialog(parent), online_(online) {
    setObjectName(QStringLiteral("TFAcc2"));
    auto* g = new QGridLayout(this);
    avatar_ = new QLabel;
    avatar_->setCursor(Qt::PointingHandCursor);
    avatar_->installEventFilter(this);
    g->addWidget(avatar_, 0, 0, 14, 1, Qt::AlignTop);
    for (int i = 0; i < 14; ++i) {
        labels_[i] = new QLabel;
        edits_[i] = new QLineEdit;
        // Row 2 is the brief information and may hold 500 characters; every other field takes 100.
        edits_[i]->setMaxLength(i == 2 ? 500 : 100);
        g->addWidget(labels_[i], i, 1);
        g->addWidget(edits_[i], i, 2);
        // Any typed change enables the information button; setText from FormShow does not emit
        // textEdited, so refilling the rows leaves the button off.
        connect(edits_[i], &QLineEdit::textEdited, this, [this] { ButtonOkI->setEnabled(true); });
    }
    ButtonOKF = new QPushButton;
    ButtonOkI = new QPushButton;
    ButtonCancel = new QPushButton;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonOKF);
    buttons->addStretch();
    buttons->addWidget(ButtonOkI);
    buttons->addWidget(ButtonCancel);
    g->addLayout(buttons, 14, 0, 1, 3);
    g->setColumnMinimumWidth(2, 300);
    g->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonOkI, &QPushButton::clicked, this, &TFAcc2::ButtonOkIClick);
    connect(ButtonOKF, &QPushButton::clicked, this, &TFAcc2::ButtonOKFClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    pickPicture = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("JPEG (*.jpg *.jpeg)"));
    };
}

void TFAcc2::reject() {
    if (pending_ == 0) QDialog::reject();
}

void TFAcc2::closeEvent(QCloseEvent* event) {
    // The answer of a request still out comes back to this window.
    if (pending_ > 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFAcc2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TFAcc2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == avatar_ && event->type() == QEvent::MouseButtonRelease) {
        // A mouse release on the avatar counts as a click; the event is consumed even when the
        // picker is cancelled or unset.
        const QString path = pickPicture ? pickPicture() : QString();
        if (!path.isEmpty()) choosePicture(path);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFAcc2::FormShow() {
    setWindowTitle(text(Word::AboutMe));
    for (int i = 0; i < 14; ++i) {
        labels_[i]->setText(text(kLabels[i]));
        edits_[i]->setText(*field(online_.user.Info, i));
    }
    ButtonOkI->setText(text(Word::UpdateInfo));
    ButtonOKF->setText(text(Word::RefreshPhoto));
    ButtonCancel->setText(text(Word::Cancel));
    ButtonOkI->setEnabled(false);
    ButtonOKF->setEnabled(false);
    showAvatar();
    // The texts of the language decide the size.
    layout()->activate();
    adjustSize();
}

void TFAcc2::showAvatar() {
    avatar_->setPixmap(framedAvatar(picture_));
}

bool TFAcc2::choosePicture(const QString& path) {
    QFile f(path);
    QByteArray bytes;
    // A file that fails to open, or one of 256 KiB or more, leaves bytes empty, so the decode
    // below gives a null image and the format message is shown.
    if (f.open(QIODevice::ReadOnly) && f.size() < 256 * 1024) bytes = f.readAll();
    const QImage image = QImage::fromData(bytes, "JPG");
    // Only exactly 200 x 250 passes; a 250 x 200 or 201 x 250 picture is refused.
    if (image.isNull() || image.size() != QSize(200, 250)) {
        message(text(Word::PhotoFormat));
        return false;
    }
    picture_ = image;
    // The file's own bytes are kept for the upload, not a re-encoding of the decoded image.
    jpeg_ = bytes;
    ButtonOKF->setEnabled(true);
    showAvatar();
    return true;
}

void TFAcc2::ButtonOkIClick() {
    TInfo14 info;
    for (int i = 0; i < 14; ++i) *field(info, i) = edits_[i]->text();
    ButtonOkI->setEnabled(false);
    setCursor(Qt::BusyCursor);
    ++pending_;
    // Whatever the answer, the edits are refilled from the session's user record, so afterwards
    // they show what the session holds rather than what was typed.
    online_.saveProfile(info, [this](bool) {
        --pending_;
        unsetCursor();
        for (int i = 0; i < 14; ++i) edits_[i]->setText(*field(online_.user.Info, i));
    });
}

void TFAcc2::ButtonOKFClick() {
    if (jpeg_.isEmpty()) return;
    // A copy stays in the program's folder as "Ava/<nick>.jpg".
    if (!programFolder.isEmpty() && QDir(programFolder).mkpath(QStringLiteral("Ava"))) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier copy whole.
        QSaveFile copy(
            QDir(programFolder)
                .filePath(QStringLiteral("Ava/") + online_.user.Nick + QStringLiteral(".jpg")));
        if (copy.open(QIODevice::WriteOnly)) {
            copy.write(jpeg_);
            copy.commit();
        }
    }
    ButtonOKF->setEnabled(false);
    setCursor(Qt::BusyCursor);
    ++pending_;
    // The local copy written above stays even if this upload fails; only the failure message tells
    // the user.
    online_.uploadAvatar(jpeg_, [this](bool ok) {
        --pending_;
        unsetCursor();
        if (!ok) message(text(Word::PhotoUploadFailed));
    });
}

}  // namespace chess
