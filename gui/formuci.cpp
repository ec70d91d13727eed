/*
 * Builds a fixed-size modal engine dialog with name, author and picture panels, a choose button, a
 * depth box, a read-only log and play, history and close buttons. Choosing a program stores its
 * path in Settings and starts an EngineProbe; the probe's signals append lines to the log, fill
 * the panels when the engine identifies itself, and re-enable the buttons on finish, or clear the
 * stored path on failure. Depth changes are written straight into settings_.engineDepth.
 * allowClose_ gates both closeEvent and reject, and only Play and Close set it before accepting.
 * Work outside the dialog goes through the hooks, with chooseHook defaulting to a file dialog.
 */
#include "formuci.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "engine/engineprobe.h"
#include "engine/uciengine.h"
#include "fonts.h"
#include "store/settings.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

// Layout in pixels: panels 0 and 1 sit at y 10 and 50, the choose button at 90, the depth row at
// 136, and the 170-pixel picture at x = 560 - 10 - 170 = 380.
constexpr int ClientWidth = 560;
constexpr int ClientHeight = 370;
constexpr int Margin = 10;
constexpr int PanelWidth = 360;
constexpr int PanelHeight = 32;
constexpr int PictureSize = 170;
constexpr int ButtonHeight = 32;
constexpr int FontHeight = 20;

// The folder the file dialog opens in: the last engine's, or the system's games folder.
QString startFolder(const QString& exe) {
    // The folder of the saved path is used when that folder exists, even if the file is gone; a
    // blank path, such as the single space stored after a failed probe, trims to empty and falls
    // back to /usr/games.
    const QString trimmed = exe.trimmed();
    if (!trimmed.isEmpty() && QFileInfo(trimmed).absoluteDir().exists())
        return QFileInfo(trimmed).absolutePath();
    return QStringLiteral("/usr/games");
}

// A panel's text in the dialog's font, made smaller until it fits (a long author line, a wide
// fallback face), and cut with an ellipsis when even the smallest size does not.
void fitText(QLabel* panel, const QString& caption, const QFont& base) {
    // room leaves 8 px inside the frame; a font sized in points starts from 16 px, and the loop
    // stops at 11 px, after which the text is elided and the tooltip keeps the whole caption.
    const int room = panel->contentsRect().width() - 8;
    QFont font = base;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : 16;
    font.setPixelSize(pixels);
    while (pixels > 11 && QFontMetrics(font).horizontalAdvance(caption) > room)
        font.setPixelSize(--pixels);
    panel->setFont(font);
    panel->setText(QFontMetrics(font).elidedText(caption, Qt::ElideRight, room));
    panel->setToolTip(caption);
}

QString chooseExecutable(QWidget* parent, const QString& folder) {
    // Engines here are programs without an extension: the dialog lists executable files.
    QFileDialog dialog(parent, text(Word::ChooseEngine), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // AllDirs keeps folders navigable while Executable limits which files are listed; the "(*)"
    // pattern itself matches every name.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    dialog.setNameFilter(QStringLiteral("Chess Console (*)"));
    // Cancelling or selecting nothing gives an empty string, which the caller treats as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

TFormUCI::TFormUCI(Settings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    // Parented to the dialog, so it is deleted with it.
    probe_ = new EngineProbe(this);

    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setAlignment(Qt::AlignCenter);
        panels_[i]->setTextFormat(Qt::PlainText);
    }
    panels_[0]->setGeometry(Margin, Margin, PanelWidth, PanelHeight);
    panels_[1]->setGeometry(Margin, Margin + PanelHeight + 8, PanelWidth, PanelHeight);
    panels_[2]->setGeometry(ClientWidth - Margin - PictureSize, Margin, PictureSize, PictureSize);

    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new ColorButton(this);
        buttons_[i]->setPointerRule(true);
    }
    buttons_[0]->setGeometry(Margin, Margin + 2 * (PanelHeight + 8), PanelWidth, ButtonHeight);
    depthLabel_ = new QLabel(this);
    depthLabel_->setGeometry(Margin, Margin + 3 * (PanelHeight + 8) + 6, PanelWidth - 80,
                             ButtonHeight);
    spin_ = new QSpinBox(this);
    // Placeholder range and value; the first show replaces them with the saved depth.
    spin_->setRange(1, 10);
    spin_->setValue(3);
    spin_->setGeometry(Margin + PanelWidth - 70, Margin + 3 * (PanelHeight + 8) + 6, 70,
                       ButtonHeight);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    // The log keeps only the last 500 lines.
    memo_->setMaximumBlockCount(500);
    // The log starts under the picture at 10 + 170 + 12 = 192 and is 370 - 192 - 20 - 32 = 126
    // high.
    const int memoTop = Margin + PictureSize + 12;
    memo_->setGeometry(Margin, memoTop, ClientWidth - 2 * Margin,
                       ClientHeight - memoTop - 2 * Margin - ButtonHeight);
    // Three bottom buttons with two 10-pixel gaps: (560 - 20 - 20) / 3 = 173 wide each, at x 10,
    // 193 and 376.
    const int buttonWidth = (ClientWidth - 2 * Margin - 2 * 10) / 3;
    for (int i = 1; i < 4; ++i)
        buttons_[i]->setGeometry(Margin + (i - 1) * (buttonWidth + 10),
                                 ClientHeight - Margin - ButtonHeight, buttonWidth, ButtonHeight);

    connect(buttons_[0], &QPushButton::clicked, this, &TFormUCI::CButton1Click);
    connect(buttons_[1], &QPushButton::clicked, this, &TFormUCI::CButton2Click);
    connect(buttons_[2], &QPushButton::clicked, this, &TFormUCI::CButton3Click);
    connect(buttons_[3], &QPushButton::clicked, this, &TFormUCI::CButton4Click);
    // Every change, including setValue during the first show, is written to the settings at once.
    connect(spin_, &QSpinBox::valueChanged, this,
            [this](int value) { settings_.engineDepth = value; });

    connect(probe_, &EngineProbe::lineReceived, this,
            [this](const QString& line) { memo_->appendPlainText(line); });
    connect(probe_, &EngineProbe::identified, this,
            [this](const QString& name, const QString& author) {
                // Storing the name is what later lets enableButtons turn on Play.
                name_ = name;
                setPanelText(0, name);
                setPanelText(1, author);
                showPicture(enginePicture(engineFolder(settings_.enginePath)));
            });
    // Play turns on here only if the probe identified a name.
    connect(probe_, &EngineProbe::finished, this, [this] { enableButtons(true, true, true); });
    connect(probe_, &EngineProbe::failed, this, [this] {
        if (messageHook) messageHook(text(Word::NotAnUciEngine));
        // A single space is blank once trimmed, so the next show does not probe it again and
        // startFolder falls back to the default folder.
        settings_.enginePath = QStringLiteral(" ");
        name_.clear();
        resetPanels();
        enableButtons(true, false, true);
    });
    // Replaceable by the owner; the default opens the file dialog parented to this window.
    chooseHook = [this](const QString& folder) { return chooseExecutable(this, folder); };
    resetPanels();
}

TFormUCI::~TFormUCI() = default;

bool TFormUCI::probing() const {
    return probe_->running();
}

// Fonts, charset and theme colours are reapplied to every control; the panels fall back to their
// placeholder words only when no engine is identified, so a shown engine name survives a language
// change.
void TFormUCI::applyLanguage() {
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::GameWithCursors));
    const QFont font = cellHeightFont(QString::fromLatin1(ComicFamily), FontHeight, true);
    const Word captions[4] = {Word::ChooseEngine, Word::Play, Word::History, Word::Close};
    for (int i = 0; i < 4; ++i) {
        buttons_[i]->setFont(font);
        setWidgetCharset(buttons_[i], charset);
        buttons_[i]->setThemeColours(theme);
        buttons_[i]->setText(text(captions[i]));
    }
    for (QLabel* label : {panels_[0], panels_[1], panels_[2], depthLabel_}) {
        label->setFont(font);
        setWidgetCharset(label, charset);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, themeColour(theme, 5));
        label->setPalette(palette);
    }
    depthLabel_->setText(text(Word::DepthInCourses));
    depthLabel_->setBuddy(spin_);  // names the depth box for screen readers
    memo_->setAccessibleName(text(Word::NameEngineLog));
    spin_->setFont(font);
    if (name_.isEmpty()) resetPanels();
    update();
}

void TFormUCI::setPanelText(int index, const QString& caption) {
    // A fresh font each time, so an earlier shrink does not carry over to the next caption.
    QFont font = cellHeightFont(QString::fromLatin1(ComicFamily), FontHeight, true);
    font = withCharset(font, charsetFor(currentLanguage()));
    fitText(panels_[index], caption, font);
}

void TFormUCI::resetPanels() {
    setPanelText(0, text(Word::CursorNotLoaded));
    setPanelText(1, text(Word::Author));
    panels_[2]->setPixmap(QPixmap());
    panels_[2]->setText(text(Word::Icon));
    // Cleared so hasPicture() reports false until a new picture loads.
    picture_ = QPixmap();
}

void TFormUCI::showPicture(const QString& path) {
    // An empty path or a file that does not load shows the placeholder word instead.
    picture_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (picture_.isNull()) {
        panels_[2]->setPixmap(QPixmap());
        panels_[2]->setText(text(Word::Icon));
        return;
    }
    // Centred in the panel, shrunk when it is larger than the panel.
    const QSize room = panels_[2]->contentsRect().size();
    QPixmap shown = picture_;
    // Only shrinks, keeping the aspect ratio: a 300x150 picture in a 160x160 room becomes 160x80,
    // and a smaller one is shown at its own size.
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    panels_[2]->setPixmap(shown);
}

void TFormUCI::showIdentified(const QString& name, const QString& author,
                              const QString& picturePath) {
    // Applied first, so the panel texts set below are not replaced by the placeholders.
    applyLanguage();
    name_ = name;
    if (name.isEmpty()) {
        resetPanels();
        return;
    }
    setPanelText(0, name);
    setPanelText(1, author);
    showPicture(picturePath);
}

void TFormUCI::enableButtons(bool choose, bool play, bool close) {
    buttons_[0]->setEnabled(choose);
    // Play also needs an identified engine; History is enabled in every state.
    buttons_[1]->setEnabled(play && !name_.isEmpty());
    buttons_[2]->setEnabled(true);
    buttons_[3]->setEnabled(close);
}

void TFormUCI::startProbe(int tickMs) {
    // Everything from the previous engine is cleared before starting, so its name and log cannot
    // mix with the new probe's output.
    enableButtons(false, false, false);
    memo_->clear();
    name_.clear();
    resetPanels();
    probe_->start(settings_.enginePath, tickMs);
}

void TFormUCI::FormShow() {
    applyLanguage();
    // Reset on every show, so a Close from an earlier show does not let Esc or the title-bar
    // button end this one.
    allowClose_ = false;
    centreOverMainWindow(this);
    if (shownOnce_) {
        // On later shows the buttons follow whether a probe from before is still running.
        enableButtons(!probing(), !probing(), !probing());
        return;
    }
    // The first show in a run: the saved depth, and a probe of the saved engine if it is there.
    shownOnce_ = true;
    // The saved depth is clamped to the box's range and written back: 0 becomes 1, 15 becomes 10.
    spin_->setValue(qBound(1, settings_.engineDepth, 10));
    settings_.engineDepth = spin_->value();
    const QString exe = settings_.enginePath.trimmed();
    // A probe starts only when the path names an existing file; otherwise Play stays off.
    if (!exe.isEmpty() && QFileInfo(exe).isFile()) {
        startProbe(kFirstShowTickMs);
    } else {
        enableButtons(true, false, true);
    }
}

void TFormUCI::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormUCI::CButton1Click() {
    // Ignored during a probe; a cancelled choice leaves the stored path unchanged.
    if (probing() || !chooseHook) return;
    const QString chosen = chooseHook(startFolder(settings_.enginePath));
    if (chosen.isEmpty()) return;
    settings_.enginePath = chosen;
    startProbe(kChosenTickMs);
}

void TFormUCI::CButton2Click() {
    if (probing() || name_.isEmpty() || !playHook) return;
    // When the hook reports the game did not start, the dialog stays open.
    if (!playHook(name_)) return;
    allowClose_ = true;
    accept();
}

void TFormUCI::CButton3Click() {
    if (historyHook) historyHook();
}

void TFormUCI::CButton4Click() {
    // Close waits for a running probe to end.
    if (probing()) return;
    allowClose_ = true;
    accept();
}

void TFormUCI::closeEvent(QCloseEvent* event) {
    // Closed only through "Play" or "Close".
    if (!allowClose_) {
        // Title-bar and system closes are ignored until allowClose_ is set.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormUCI::reject() {
    // Esc also reaches here; it is ignored unless a close was allowed.
    if (allowClose_) QDialog::reject();
}

void TFormUCI::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

}  // namespace chess
