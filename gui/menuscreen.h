// The menu screen: the drawn room with its animated buttons and decorations, the title, and the
// column of picture buttons for the online services.
#pragma once

#include <QImage>
#include <QMap>
#include <QToolButton>
#include <QWidget>

#include "animatedbutton.h"

namespace chess {

class MenuScreen : public QWidget {
    Q_OBJECT

  public:
    // Everything a control of the room can ask for.
    enum Command {
        SingleGameWithPc,   // RxGIFAnPCL
        TournamentWithPc,   // RxGIFAnPCR
        SingleNetworkGame,  // RxGIFAnPopR
        NetworkTournament,  // RxGIFAnPopB
        Champions,          // RxGIFAnKubok
        NetworkHistory,     // RxGIFAnRose
        Options,            // RxGIFAnOptions
        Exit,               // RxGIFAnExit
        About,              // RxGIFAnLarezR
        WorldTopTen,        // ImWT
        Chat,               // ImChat
        Android,            // ImAndroid
        Statistics,         // ImStat
        WorldTournament,    // ImTour
        HelpPage,           // ImHelp
        Account,            // ImAc
        GooglePlay,         // ImGP
        Engine,             // ImageUCI
    };

    explicit MenuScreen(QWidget* parent = nullptr);

    // Shows the room: rest frames, decorations running, hints in the current language.
    void enter(int theme);
    // Hides it and stops every animation.
    void leave();
    // A command's control acts and looks available only when enabled.
    void setCommandEnabled(Command command, bool enabled);
    bool commandEnabled(Command command) const;
    // The title image for the current language (rebuilt when the language changes).
    void setTitle(const QImage& title);
    // The picture buttons' hints follow the language.
    void applyLanguage();
    // The account picture's lamp: red logged out (1), yellow logged in (2), green rated (3).
    void setAccountLamp(int loginState);

    QWidget* control(Command command) const { return controls_.value(command); }
    AnimatedButton* button(Command command) const;
    GifAnimation* windowAnimation() const { return window_; }

  signals:
    void command(Command command);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AnimatedButton* addButton(Command c, const char* gif, QPoint at, int raised, int rest,
                              const QString& hint);
    QToolButton* addPicture(Command c, const QImage& picture, QPoint at);

    QImage room_;
    QImage title_;
    GifAnimation* window_ = nullptr;
    GifAnimation* kamin_ = nullptr;
    GifAnimation* lamp_ = nullptr;
    LoopingButton* larez_ = nullptr;
    QMap<Command, QWidget*> controls_;
    QMap<Command, bool> enabled_;
};

}  // namespace chess
