// The options dialog TFormOpt ("Setup"): who moves first, the computer's level, the colour
// theme, sound, voice, rain, the clock display, the board, the piece set and the language. Every
// change takes effect at once: art, language and theme on screen, a new level in a running single
// game against the computer. The settings file is written when the program closes.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace chess {

class ColorButton;
class GifAnimation;
class TForm1;

class TFormOpt : public QDialog {
    Q_OBJECT

  public:
    static constexpr int ClientWidth = 513;
    static constexpr int ClientHeight = 337;

    explicit TFormOpt(TForm1& main, QWidget* parent = nullptr);
    ~TFormOpt() override;

    // The level of a level-list item (0-3 give 3, 5, 6, 7) and back (an unknown level gives the
    // last item).
    static int levelOfItem(int item);
    static int itemOfLevel(int level);

    // What showing the window does: the theme colours, then the first paint's steps.
    void FormShow();
    void firstPaint();
    // Steps 1 to 9 of applying the language: fonts' character sets, caption, every label, list
    // and check box in the current language with the current settings selected.
    void applyLanguage();
    // The theme colours of the dialog's own controls.
    void applyThemeColours();
    // The preview of the current set's white king and black queen.
    void refreshPreview();

    // The handlers, as the lists and boxes call them.
    void ComboBoxfHodChange(int item);
    void ComboBoxItMaxChange(int item);
    void ComboBoxTemaChange(int item);
    void CheckBoxSoundClick(bool on);
    void CheckBoxVoiceClick(bool on);
    void CheckBoxRainClick(bool on);
    void CheckBoxShowTimeClick(bool on);
    void ComboBoxBoardChange(int item);
    void ComboBoxFig2DChange(int item);
    void ComboBoxFig3DChange(int item);
    void ComboBoxLangChange(int item);

    QComboBox* comboBoxfHod() const { return fHod_; }
    QComboBox* comboBoxItMax() const { return itMax_; }
    QComboBox* comboBoxTema() const { return tema_; }
    QComboBox* comboBoxBoard() const { return board_; }
    QComboBox* comboBoxFig2D() const { return fig2D_; }
    QComboBox* comboBoxFig3D() const { return fig3D_; }
    QComboBox* comboBoxLang() const { return lang_; }
    QCheckBox* checkBoxSound() const { return sound_; }
    QCheckBox* checkBoxVoice() const { return voice_; }
    QCheckBox* checkBoxRain() const { return rain_; }
    QCheckBox* checkBoxShowTime() const { return showTime_; }
    QLabel* image2() const { return image2_; }
    QLabel* image3() const { return image3_; }
    GifAnimation* flagAnimation() const { return flag_; }
    GifAnimation* smallAnimation() const { return small_; }
    ColorButton* okButton() const { return ok_; }
    QList<QLabel*> labels() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static QString flagName(int language);
    void startSmall();
    void selectPieceLists();
    void fitLabels();
    void fitCheckBoxes();

    TForm1& main_;
    QLabel* labelFHod_;
    QLabel* labelItMax_;
    QLabel* labelTema_;
    QLabel* labelSound_;
    QLabel* labelVoice_;
    QLabel* labelRain_;
    QLabel* labelShowTime_;
    QLabel* labelBoard_;
    QLabel* labelFig2D_;
    QLabel* labelFig3D_;
    QLabel* labelLang_;
    QComboBox* fHod_;
    QComboBox* itMax_;
    QComboBox* tema_;
    QComboBox* board_;
    QComboBox* fig2D_;
    QComboBox* fig3D_;
    QComboBox* lang_;
    QCheckBox* sound_;
    QCheckBox* voice_;
    QCheckBox* rain_;
    QCheckBox* showTime_;
    QLabel* image2_;
    QLabel* image3_;
    GifAnimation* flag_;
    GifAnimation* small_;
    ColorButton* ok_;
};

}  // namespace chess
