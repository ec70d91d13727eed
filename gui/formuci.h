// TFormUCI, the engine window: the user picks an engine program, the window probes it and shows
// its name, author and picture, the depth is set, and "Play" starts an engine game. While a probe
// runs the choose, play and close buttons wait; the window closes only through "Play" or
// "Close". Every button acts only while the pointer is over it.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace chess {

class ColorButton;
class EngineProbe;
struct Settings;

class TFormUCI : public QDialog {
    Q_OBJECT

  public:
    // The tick of the probe when the window first shows with a known engine, and after a choice.
    static constexpr int kFirstShowTickMs = 200;
    static constexpr int kChosenTickMs = 1000;

    explicit TFormUCI(Settings& settings, QWidget* parent = nullptr);
    ~TFormUCI() override;

    // "Play": starts the game against the named engine; true when it started (the window then
    // closes).
    std::function<bool(const QString& name)> playHook;
    // "History": the records window's page of engine games.
    std::function<void()> historyHook;
    // Shows a message in the program's message window.
    std::function<void(const QString&)> messageHook;
    // Picks the engine program; an empty text when the user cancelled. By default a file dialog
    // offering executable files, in the last engine's folder (or /usr/games).
    std::function<QString(const QString& startFolder)> chooseHook;

    // Sets the texts, fonts and colours for the current language and theme.
    void applyLanguage();

    // The engine identified by the last probe ("" when none).
    QString engineName() const { return name_; }
    bool probing() const;
    EngineProbe& probe() { return *probe_; }
    QLabel* panel(int index) const { return panels_[index - 1]; }
    ColorButton* button(int index) const { return buttons_[index - 1]; }
    QSpinBox* spinEdit() const { return spin_; }
    QPlainTextEdit* memo() const { return memo_; }
    bool hasPicture() const { return !picture_.isNull(); }

    // The button handlers.
    void CButton1Click();
    void CButton2Click();
    void CButton3Click();
    void CButton4Click();

    // Shows the window as a picture for the screenshots: the given name, author and picture, or
    // the initial words when the name is empty.
    void showIdentified(const QString& name, const QString& author, const QString& picturePath);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void startProbe(int tickMs);
    void resetPanels();
    void setPanelText(int index, const QString& caption);
    void enableButtons(bool choose, bool play, bool close);
    void showPicture(const QString& path);
    void FormShow();

    Settings& settings_;
    EngineProbe* probe_;
    QLabel* panels_[3];
    QLabel* depthLabel_;
    QSpinBox* spin_;
    QPlainTextEdit* memo_;
    ColorButton* buttons_[4];
    QPixmap picture_;
    QString name_;
    bool shownOnce_ = false;
    bool allowClose_ = false;
};

}  // namespace chess
