// The About window and the Dedication window: the program's name, a picture, the text fader
// running over the window's lines, and an "Ok" button. The About window adds the version, the
// release date and rights, and the credits and licences of what the program ships from others;
// it plays "WAbout" when it is painted for the first time. Both are modal.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;

namespace chess {

class ColorButton;
class GifAnimation;
class TTextFader;
class TZarLabel;

class TFormAbout : public QDialog {
    Q_OBJECT

  public:
    enum Kind { About, Dedication };

    explicit TFormAbout(Kind kind, QWidget* parent = nullptr);
    ~TFormAbout() override;

    Kind kind() const { return kind_; }
    // Lays the window out in the current language and theme and starts the fader.
    void prepare();

    // The program's version as the About window shows it.
    static QString version();
    // The lines the fader runs over; the credits the About window lists.
    QStringList faderLines() const;
    static QStringList creditLines();

    // Called once, when the window is painted for the first time (the About window's sound).
    std::function<void()> onFirstPaint;

    TTextFader* fader() const { return fader_; }
    TZarLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    QLabel* credits() const { return credits_; }
    ColorButton* okButton() const { return ok_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    bool painted_ = false;
    GifAnimation* picture_;
    TZarLabel* title_;
    QLabel* subtitle_;
    TTextFader* fader_;
    QLabel* credits_ = nullptr;
    ColorButton* ok_;
};

}  // namespace chess
