// The message window: up to three lines of text, the third a link that opens in the default
// handler when clicked, and an "Ok" button. The window grows with its longest line: it is 400
// wide for short texts and the longest line plus its margins otherwise. The button and Escape
// close it.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

namespace chess {

class ColorButton;
class GifAnimation;

class TFormLink : public QDialog {
    Q_OBJECT

  public:
    // Where the text starts; the picture sits left of it.
    static constexpr int TextLeft = 59;
    static constexpr int MinimumWidth = 400;
    static constexpr int MinimumHeight = 90;

    explicit TFormLink(QWidget* parent = nullptr);
    ~TFormLink() override;

    // Shows the three strings in a message window over `parent` and waits until it is closed.
    static void showMessage(QWidget* parent, const QString& line1, const QString& line2 = {},
                            const QString& link = {});

    void setLines(const QString& line1, const QString& line2, const QString& link);
    // Sizes the window for its lines, hides the empty ones and places it over the main window.
    void prepare();

    // What a click on the link does; by default the desktop's handler opens it.
    void setLinkOpener(std::function<void(const QUrl&)> opener) { opener_ = std::move(opener); }
    static QUrl linkUrl(const QString& link);

    QLabel* line(int index) const { return lines_[index]; }
    ColorButton* okButton() const { return ok_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString texts_[3];
    QLabel* lines_[3];
    GifAnimation* picture_;
    ColorButton* ok_;
    std::function<void(const QUrl&)> opener_;
};

}  // namespace chess
