/*
 * Builds the fixed 900 by 600 menu room: a background picture, looping decorations, animated room
 * buttons and a column of picture buttons, each stored in controls_ under its Command. Every click
 * first checks enabled_ and emits command only while that command is enabled. The constructor ends
 * with all controls disabled, so the owner must enable each command it serves through
 * setCommandEnabled. enter resets the buttons to rest, starts the decorations and shows the room,
 * and leave stops every animation and hides it. applyLanguage replaces the fixed hints with the
 * current language's words.
 */
#include "menuscreen.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include "store/wordtables.h"

namespace chess {

MenuScreen::MenuScreen(QWidget* parent) : QWidget(parent) {
    setFixedSize(900, 600);
    setMouseTracking(true);
    room_ = QImage(QStringLiteral(":/art/MenuRoom.png"));

    // Decorations let mouse events through, so they never block a click on a control beneath them.
    auto decoration = [this](const char* gif, QPoint at) {
        auto* a = new GifAnimation(this);
        a->setPicture(QString::fromLatin1(gif));
        a->move(at);
        a->setAttribute(Qt::WA_TransparentForMouseEvents);
        return a;
    };
    // window_ and kamin_ are started by enter and stopped by leave.
    window_ = decoration("GWindow", {4, 5});
    kamin_ = decoration("GKamin", {420, 273});
    lamp_ = decoration("GLamp", {830, 170});
    lamp_->hide();  // loaded with the room but never shown

    // The animated buttons keep their hints in one language, whatever the setting.
    addButton(NetworkHistory, "GRose", {125, 260}, 10, 0, QStringLiteral("История сетевых игр"));
    addButton(Exit, "GExit", {5, 365}, 3, 7, QStringLiteral("Выход"));
    addButton(Options, "GOptions", {75, 467}, 2, 5, QStringLiteral("Настройки"));
    addButton(SingleNetworkGame, "GPopR", {237, 273}, 4, 8,
              QStringLiteral("Одиночная сетевая игра"));
    addButton(NetworkTournament, "GPopB", {590, 269}, 4, 8, QStringLiteral("Сетевой турнир"));
    addButton(SingleGameWithPc, "GPCL", {355, 368}, 11, 5,
              QStringLiteral("Одиночная игра с компьютером"));
    addButton(TournamentWithPc, "GPCR", {485, 368}, 11, 5, QStringLiteral("Турнир с компьютером"));
    addButton(Champions, "GSafeMSm", {420, 365}, 10, 14, QStringLiteral("Чемпионы"));
    // The About control is built by hand rather than through addButton. It is therefore registered
    // in controls_ here, and enter resets it with jumpToFrame rather than rest.
    larez_ = new LoopingButton(this);
    larez_->setPicture(QStringLiteral("GLarezR"));
    larez_->move(700, 465);
    larez_->setToolTip(QStringLiteral("О программе"));
    connect(larez_, &ClickableAnimation::clicked, this, [this] {
        if (enabled_.value(About)) emit command(About);
    });
    controls_[About] = larez_;

    auto icon = [](const char* name) { return QImage(QStringLiteral(":/icons/%1.png").arg(name)); };
    addPicture(WorldTopTen, icon("Earth48"), {837, 5});
    addPicture(Chat, icon("GChat048"), {837, 58});
    addPicture(Android, icon("Android"), {837, 111});
    addPicture(Statistics, icon("Stat48"), {837, 164});
    addPicture(WorldTournament, icon("Tour48"), {837, 217});
    addPicture(HelpPage, icon("Help48"), {837, 270});
    // The account picture carries a lamp for the login state; logged out until the online
    // service logs in.
    QImage account = icon("Account48");
    {
        // The painter lives in its own block so that it has finished with the picture before
        // addPicture uses it.
        QPainter p(&account);
        p.drawImage(QPoint(account.width() - 24, account.height() - 24), icon("LampR24"));
    }
    addPicture(Account, account, {784, 270});
    addPicture(GooglePlay, icon("GPlay"), {731, 270});
    // The engine window opens from the first picture of its animation.
    addPicture(Engine, QImage(QStringLiteral(":/anim/GUCI.gif")), {250, 80});
    // Disables every control registered so far. This dims the room objects and disables the tool
    // buttons until the owner enables their commands.
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        setCommandEnabled(it.key(), false);
}

// Creates a room button, stores it under c (replacing any earlier control for c) and connects its
// click. enabled_.value returns false for a command that was never set, so an unset command never
// emits.
AnimatedButton* MenuScreen::addButton(Command c, const char* gif, QPoint at, int raised, int rest,
                                      const QString& hint) {
    auto* b = new AnimatedButton(raised, rest, this);
    b->setPicture(QString::fromLatin1(gif));
    b->move(at);
    b->setToolTip(hint);
    connect(b, &ClickableAnimation::clicked, this, [this, c] {
        if (enabled_.value(c)) emit command(c);
    });
    controls_[c] = b;
    return b;
}

// Starts again from the plain account picture each time, so lamps never pile up on one another.
// State 3 draws green, state 2 yellow and every other value, 0 included, red.
void MenuScreen::setAccountLamp(int loginState) {
    auto* b = qobject_cast<QToolButton*>(controls_.value(Account));
    // Does nothing when Account has no control or its control is not a QToolButton.
    if (!b) return;
    QImage account(QStringLiteral(":/icons/Account48.png"));
    const char* lamp = loginState == 3 ? "LampG24" : loginState == 2 ? "LampY24" : "LampR24";
    {
        QPainter p(&account);
        p.drawImage(QPoint(account.width() - 24, account.height() - 24),
                    QImage(QStringLiteral(":/icons/%1.png").arg(lamp)));
    }
    b->setIcon(QIcon(QPixmap::fromImage(account)));
}

QToolButton* MenuScreen::addPicture(Command c, const QImage& picture, QPoint at) {
    auto* b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setIcon(QIcon(QPixmap::fromImage(picture)));
    // A picture that failed to load has an empty size, so the icon falls back to 48 by 48.
    b->setIconSize(picture.size().isEmpty() ? QSize(48, 48) : picture.size());
    b->setFixedSize(52, 52);
    // A 48-pixel picture sits inside a 52-pixel button, so moving back by (52 - 48) / 2 = 2 keeps
    // the picture at the requested point.
    b->move(at - QPoint(2, 2));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"
                       "QToolButton:hover { background: rgba(255,255,255,40);"
                       " border-radius: 6px; }"));
    connect(b, &QToolButton::clicked, this, [this, c] {
        if (enabled_.value(c)) emit command(c);
    });
    controls_[c] = b;
    return b;
}

AnimatedButton* MenuScreen::button(Command command) const {
    // Returns null for a command without a control and for the picture buttons, which are
    // QToolButtons.
    return qobject_cast<AnimatedButton*>(controls_.value(command));
}

void MenuScreen::applyLanguage() {
    auto hint = [this](Command c, const QString& text) {
        if (QWidget* w = controls_.value(c)) {
            w->setToolTip(text);
            w->setAccessibleName(text);  // what a screen reader calls the picture
        }
    };
    // The animated buttons start with fixed hints and take the language's once it is applied.
    hint(NetworkHistory, text(Word::HistoryOfNetworkGames));
    hint(Exit, text(Word::Exit));
    hint(Options, text(Word::Setup));
    hint(Champions, text(Word::Champions));
    hint(SingleNetworkGame, text(Word::SingleNetworkGame));
    hint(NetworkTournament, text(Word::NetworkTournament));
    hint(SingleGameWithPc, text(Word::SingleGameWithPc));
    hint(TournamentWithPc, text(Word::TournamentWithPc));
    hint(About, text(Word::About));
    // The service names have no rows of their own and read the same in every language.
    hint(WorldTopTen, text(Word::WorldTopTenCaption));
    hint(Chat, QStringLiteral("Zar Chat"));
    hint(Android, text(Word::Download) + QStringLiteral(" \"Chess.apk\""));
    hint(Statistics, text(Word::Statistics));
    hint(WorldTournament, QStringLiteral("World Tournament"));
    hint(HelpPage, text(Word::Help));
    hint(GooglePlay, QStringLiteral("\"Chess\"") + text(Word::On) + QStringLiteral("Google Play"));
    // The pictures without a hint are still named for a screen reader.
    if (QWidget* w = controls_.value(Engine)) w->setAccessibleName(text(Word::ChooseEngine));
    if (QWidget* w = controls_.value(Account)) w->setAccessibleName(text(Word::AccountMyAccount));
}

// The state is recorded even when no control exists yet, because the click handlers read enabled_
// rather than the widget.
void MenuScreen::setCommandEnabled(Command c, bool enabled) {
    enabled_[c] = enabled;
    QWidget* w = controls_.value(c);
    if (!w) return;
    // Picture buttons use Qt's own enabled state, which greys them and blocks clicks.
    if (qobject_cast<QToolButton*>(w)) {
        w->setEnabled(enabled);
        return;
    }
    // A room object whose window is not there yet stays still and dimmed, and takes no clicks.
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    if (enabled) {
        // Installing a new effect, or none, makes the widget delete its previous one. Disabling
        // twice therefore replaces the dim effect and does not stack it.
        w->setGraphicsEffect(nullptr);
    } else {
        auto* dim = new QGraphicsOpacityEffect(w);
        dim->setOpacity(0.55);
        w->setGraphicsEffect(dim);
    }
}

bool MenuScreen::commandEnabled(Command c) const {
    return enabled_.value(c);
}

void MenuScreen::setTitle(const QImage& title) {
    title_ = title;
    update();
}

void MenuScreen::enter(int theme) {
    (void)theme;
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        if (auto* b = qobject_cast<AnimatedButton*>(it.value())) b->rest();
    // The About control is put back on its first frame but is not started here.
    larez_->jumpToFrame(0);
    window_->start();
    kamin_->start();
    show();
}

void MenuScreen::leave() {
    window_->stop();
    kamin_->stop();
    larez_->stop();
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        if (auto* b = qobject_cast<AnimatedButton*>(it.value())) b->stop();
    hide();
}

void MenuScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // If the room picture failed to load, a plain colour fills the widget instead; otherwise the
    // picture is stretched over the whole widget.
    if (room_.isNull())
        p.fillRect(rect(), QColor(40, 30, 30));
    else
        p.drawImage(rect(), room_);
    if (!title_.isNull()) p.drawImage(QPoint(150, 5), title_);
}

}  // namespace chess
