/*
 * Implements the Setup dialog, which is tied to the main form TForm1 through a reference. Every
 * change a user makes is written at once into main_.settings() and main_.session(). Changes to
 * theme, board, pieces and language are passed on to the main form's apply methods. The
 * constructor builds a fixed three-column layout and registers the dialog with the main form; the
 * destructor unregisters it. Each show runs FormShow, which recolours the controls and
 * resynchronises them from the settings. applyLanguage refills every list in the current language
 * and shrinks fonts until the texts fit. Each accepted change starts the small confirmation
 * animation, which stops itself at a rest frame.
 */
#include "formopt.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "colorbutton.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "gifanimation.h"
#include "mainwindow.h"
#include "store/boardgeometry.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

constexpr int LeftX = 8;
constexpr int MiddleX = 166;
constexpr int RightX = 346;
constexpr int ColumnWidth = 158;
constexpr int LabelHeight = 21;
constexpr int ListHeight = 25;
constexpr int LabelFontHeight = 19;
constexpr int ListFontHeight = 17;

// The largest font no taller than `height` in which every text fits in `width` pixels.
QFont fittingFont(const QString& family, int height, int charset, const QStringList& texts,
                  int width) {
    // Shrinks one pixel at a time from the requested height. The loop always ends because it stops
    // at 9 pixels even if the text still does not fit.
    QFont f = withCharset(cellHeightFont(family, height), charset);
    for (;;) {
        const QFontMetrics m(f);
        int widest = 0;
        for (const QString& t : texts) widest = std::max(widest, m.horizontalAdvance(t));
        // Worked example: if the widest text at 19 px is 170 wide and the limit is 156, sizes 18,
        // 17 and so on are tried until one fits or 9 is reached.
        if (widest <= width || f.pixelSize() <= 9) return f;
        f.setPixelSize(f.pixelSize() - 1);
    }
}

QStringList itemsOf(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

void fillList(QComboBox* box, const QList<Word>& rows) {
    box->clear();
    for (Word w : rows) box->addItem(text(w));
}

}  // namespace

// Without an explicit parent, the main form becomes the parent, so the dialog centres on it and is
// owned by it.
TFormOpt::TFormOpt(TForm1& main, QWidget* parent) : QDialog(parent ? parent : &main), main_(main) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    auto label = [this](const char* name, int x, int y, int width) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, width, LabelHeight);
        return l;
    };
    auto list = [this](const char* name, int x, int y) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, ColumnWidth, ListHeight);
        c->setEditable(false);
        // The drop-down is 80 pixels wider than the closed list, so longer item texts are not cut
        // off.
        c->view()->setMinimumWidth(ColumnWidth + 80);
        return c;
    };
    labelFHod_ = label("LabelFHod", LeftX, 4, ColumnWidth);
    fHod_ = list("ComboBoxfHod", LeftX, 26);
    labelItMax_ = label("LabelItMax", LeftX, 56, ColumnWidth);
    itMax_ = list("ComboBoxItMax", LeftX, 78);
    labelTema_ = label("LabelTema", LeftX, 108, ColumnWidth);
    tema_ = list("ComboBoxTema", LeftX, 130);
    labelLang_ = label("LabelLang", LeftX, 160, ColumnWidth);
    lang_ = list("ComboBoxLang", LeftX, 182);
    labelBoard_ = label("LabelBoard", RightX, 4, ColumnWidth);
    board_ = list("ComboBoxBoard", RightX, 26);
    labelFig2D_ = label("LabelFig2D", RightX, 56, ColumnWidth);
    fig2D_ = list("ComboBoxFig2D", RightX, 78);
    labelFig3D_ = label("LabelFig3D", RightX, 108, ColumnWidth);
    fig3D_ = list("ComboBoxFig3D", RightX, 130);
    // Each list is named after the label above it, for screen readers.
    for (auto [l, c] : {std::pair{labelFHod_, fHod_},
                        {labelItMax_, itMax_},
                        {labelTema_, tema_},
                        {labelLang_, lang_},
                        {labelBoard_, board_},
                        {labelFig2D_, fig2D_},
                        {labelFig3D_, fig3D_}})
        l->setBuddy(c);

    auto check = [this](const char* name, int y) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        // The check box starts two pixels right of its 102-wide label: 166 + 104 = 270.
        c->setGeometry(MiddleX + 104, y, 72, LabelHeight + 2);
        return c;
    };
    labelSound_ = label("LabelSound", MiddleX, 6, 102);
    sound_ = check("CheckBoxSound", 5);
    labelVoice_ = label("LabelVoice", MiddleX, 32, 102);
    voice_ = check("CheckBoxVoice", 31);
    labelRain_ = label("LabelRain", MiddleX, 58, 102);
    rain_ = check("CheckBoxRain", 57);
    labelShowTime_ = label("LabelShowTime", MiddleX, 84, 102);
    showTime_ = check("CheckBoxShowTime", 83);

    image2_ = new QLabel(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    image3_ = new QLabel(this);
    image3_->setObjectName(QStringLiteral("Image3"));
    for (QLabel* i : {image2_, image3_}) i->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    flag_ = new GifAnimation(this);
    flag_->setObjectName(QStringLiteral("RxGIFAn2"));
    // The flag is offset by (158 - 48) / 2 = 55 pixels, which centres a 48-wide picture under the
    // left column.
    flag_->move(LeftX + (ColumnWidth - 48) / 2, 222);
    small_ = new GifAnimation(this);
    small_->setObjectName(QStringLiteral("RxGIFAn1"));
    small_->move(RightX + (ColumnWidth - 48) / 2, 176);
    // The confirmation animation stops itself at either of its two rest frames.
    connect(small_, &GifAnimation::frameChanged, this, [this](int frame) {
        if ((frame == 1 || frame == 3) && small_->isRunning()) small_->stop();
    });

    ok_ = new ColorButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("CButton1"));
    ok_->setPointerRule(true);
    ok_->setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 24));
    ok_->setGeometry(MiddleX + 36, 292, 106, 36);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // activated fires only on a user's choice, not on setCurrentIndex. Refilling and reselecting
    // in applyLanguage and firstPaint therefore never triggers these handlers.
    connect(fHod_, &QComboBox::activated, this, &TFormOpt::ComboBoxfHodChange);
    connect(itMax_, &QComboBox::activated, this, &TFormOpt::ComboBoxItMaxChange);
    connect(tema_, &QComboBox::activated, this, &TFormOpt::ComboBoxTemaChange);
    connect(board_, &QComboBox::activated, this, &TFormOpt::ComboBoxBoardChange);
    connect(fig2D_, &QComboBox::activated, this, &TFormOpt::ComboBoxFig2DChange);
    connect(fig3D_, &QComboBox::activated, this, &TFormOpt::ComboBoxFig3DChange);
    connect(lang_, &QComboBox::activated, this, &TFormOpt::ComboBoxLangChange);
    connect(sound_, &QCheckBox::clicked, this, &TFormOpt::CheckBoxSoundClick);
    connect(voice_, &QCheckBox::clicked, this, &TFormOpt::CheckBoxVoiceClick);
    connect(rain_, &QCheckBox::clicked, this, &TFormOpt::CheckBoxRainClick);
    connect(showTime_, &QCheckBox::clicked, this, &TFormOpt::CheckBoxShowTimeClick);

    // Registers with the main form so it can reach this dialog. The destructor clears the
    // registration again.
    main_.setOptionsDialog(this);
    applyLanguage();
}

TFormOpt::~TFormOpt() {
    main_.setOptionsDialog(nullptr);
}

QList<QLabel*> TFormOpt::labels() const {
    return {labelFHod_,     labelItMax_, labelTema_,  labelSound_, labelVoice_, labelRain_,
            labelShowTime_, labelBoard_, labelFig2D_, labelFig3D_, labelLang_};
}

int TFormOpt::levelOfItem(int item) {
    static constexpr int levels[4] = {3, 5, 6, 7};
    // Out-of-range items are clamped to the ends: -1 gives 3, and 9 gives 7.
    return levels[std::clamp(item, 0, 3)];
}

int TFormOpt::itemOfLevel(int level) {
    // Any level other than 3, 5 or 6 falls to the last item. For example, 4 and 7 both select item
    // 3.
    switch (level) {
        case 3:
            return 0;
        case 5:
            return 1;
        case 6:
            return 2;
        default:
            return 3;
    }
}

QString TFormOpt::flagName(int language) {
    static const char* const names[4] = {"GFEng", "GFRus", "GFDeu", "GFFra"};
    // Languages outside 0 to 3 are clamped, so an unknown value shows the first or last flag.
    return QString::fromLatin1(names[std::clamp(language, 0, 3)]);
}

void TFormOpt::applyThemeColours() {
    const int theme = main_.settings().theme;
    for (QLabel* l : labels()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, themeColour(theme, 5));
        l->setPalette(p);
    }
    for (QCheckBox* c : {sound_, voice_, rain_, showTime_}) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, themeColour(theme, 5));
        c->setPalette(p);
    }
    for (QComboBox* c : {fHod_, itMax_, tema_, board_, fig2D_, fig3D_, lang_}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, themeColour(theme, 6));
        p.setColor(QPalette::Button, themeColour(theme, 6));
        c->setPalette(p);
        // The pop-up view gets the same palette, so the open list matches the closed box.
        c->view()->setPalette(p);
    }
    ok_->setThemeColours(theme);
    QPalette own = palette();
    own.setColor(QPalette::Window, themeColour(theme, 20));
    setPalette(own);
    update();
}

void TFormOpt::applyLanguage() {
    const Settings& s = main_.settings();
    const int charset = charsetFor(currentLanguage());
    // 2. Caption.
    setWindowTitle(text(Word::Setup));
    // 3. Who moves first.
    labelFHod_->setText(text(Word::FirstCourse));
    labelFHod_->setToolTip(text(Word::AtSingleGameWithComputer));
    fillList(fHod_, {Word::You, Word::Contender});
    // firstMove 1 selects item 1 (Contender), and any other value selects You. ComboBoxfHodChange
    // writes the values back as 1 and 2.
    fHod_->setCurrentIndex(s.firstMove == 1 ? 1 : 0);
    fHod_->setToolTip(text(Word::AtSingleGameWithComputer));
    // 4. The level.
    labelItMax_->setText(text(Word::LevelOfComplexity));
    labelItMax_->setToolTip(text(Word::AtSingleGameWithComputer));
    fillList(itMax_, {Word::Loh, Word::Beginner, Word::Fan, Word::Pro});
    itMax_->setCurrentIndex(itemOfLevel(s.level));
    // The round trip normalises an unknown level, so the hint matches the item shown. Level 4
    // gives item 3, which gives level 7 and its hint.
    itMax_->setToolTip(levelHint(levelOfItem(itemOfLevel(s.level))));
    // 5. The theme.
    labelTema_->setText(text(Word::ThemeLabel));
    fillList(tema_, {Word::DarkBlueGreen, Word::RedYellow});
    tema_->setCurrentIndex(s.theme == 1 ? 1 : 0);
    // 6. Sound, voice, rain, clock.
    labelSound_->setText(text(Word::SoundLabel));
    labelVoice_->setText(text(Word::VoiceLabel));
    labelRain_->setText(text(Word::RainLabel));
    labelShowTime_->setText(text(Word::ShowTimeLabel));
    for (QCheckBox* c : {sound_, voice_, rain_, showTime_}) c->setText(text(Word::ToEnabled));
    // 7. The boards.
    labelBoard_->setText(text(Word::BoardLabel));
    board_->clear();
    for (int b = 0; b < BoardStyleCount; ++b) board_->addItem(text(boardName(b)));
    board_->setCurrentIndex(std::clamp(s.board, 0, BoardStyleCount - 1));
    // 8. The piece sets: the list that fits the board selects the set, the other nothing.
    labelFig2D_->setText(text(Word::Figures2D));
    labelFig3D_->setText(text(Word::Figures3D));
    fig2D_->clear();
    // Item i of the 2D list is set i + 1 (sets 1 to 5). Item i of the 3D list is set i + 11 (sets
    // 11 to 31, 21 items). The handlers convert back with these offsets.
    for (int set = 1; set <= 5; ++set) fig2D_->addItem(text(pieceSetName(set)));
    fig3D_->clear();
    for (int set = 11; set <= 31; ++set) fig3D_->addItem(text(pieceSetName(set)));
    selectPieceLists();
    // 9. The languages, each named in the current language.
    labelLang_->setText(text(Word::LanguageLabel));
    fillList(lang_, {Word::English, Word::Russian, Word::German, Word::French});
    lang_->setCurrentIndex(std::clamp(s.language, 0, 3));

    // 1. The character set of every language-dependent font, and sizes that let the longest
    // texts (German, French) fit their controls.
    fitLabels();
    for (QComboBox* c : {fHod_, itMax_, tema_, board_, fig2D_, fig3D_, lang_}) {
        c->setFont(fittingFont(QString::fromLatin1(ArialFamily), ListFontHeight, charset,
                               itemsOf(c), c->width() - 30));
        c->setProperty("charset", charset);
    }
    fitCheckBoxes();
    for (QLabel* l : labels()) l->setProperty("charset", charset);
}

void TFormOpt::fitLabels() {
    const int charset = charsetFor(currentLanguage());
    for (QLabel* l : labels())
        l->setFont(fittingFont(QString::fromLatin1(ComicFamily), LabelFontHeight, charset,
                               {l->text()}, l->width() - 2));
}

void TFormOpt::fitCheckBoxes() {
    const int charset = charsetFor(currentLanguage());
    for (QCheckBox* c : {sound_, voice_, rain_, showTime_}) {
        c->setFont(fittingFont(QString::fromLatin1(ComicFamily), LabelFontHeight - 2, charset,
                               {c->text()}, c->width() - 24));
        c->setProperty("charset", charset);
    }
}

void TFormOpt::selectPieceLists() {
    const Settings& s = main_.settings();
    const bool upright = isPerspectiveStyle(s.board);
    // Only the list matching the board kind is enabled. The other shows no selection (index -1).
    fig2D_->setEnabled(!upright);
    fig3D_->setEnabled(upright);
    if (upright) {
        // A set of the wrong kind falls back to the first item. For example, set 3 on a
        // perspective board shows item 0, set 11.
        fig3D_->setCurrentIndex(s.pieceSet >= 11 && s.pieceSet <= 31 ? s.pieceSet - 11 : 0);
        fig2D_->setCurrentIndex(-1);
    } else {
        fig2D_->setCurrentIndex(s.pieceSet >= 1 && s.pieceSet <= 5 ? s.pieceSet - 1 : 0);
        fig3D_->setCurrentIndex(-1);
    }
}

void TFormOpt::FormShow() {
    applyThemeColours();
    firstPaint();
}

void TFormOpt::firstPaint() {
    const Settings& s = main_.settings();
    GameSession& session = main_.session();
    // 1. The lists and boxes from the settings.
    fHod_->setCurrentIndex(s.firstMove == 1 ? 1 : 0);
    itMax_->setCurrentIndex(itemOfLevel(s.level));
    itMax_->setToolTip(levelHint(levelOfItem(itemOfLevel(s.level))));
    sound_->setChecked(s.sound);
    voice_->setChecked(s.voice);
    rain_->setChecked(s.rain);
    showTime_->setChecked(s.showTime);
    // 2. The preview.
    refreshPreview();
    // 3. Who moves first and the theme are not changed under a running game.
    const bool running = session.gameScreenShown && session.result == ResultRunning;
    fHod_->setEnabled(!running);
    tema_->setEnabled(!running);
    // 4. The animations.
    small_->setPicture(QStringLiteral("GOptionsSm"));
    // Frame 3 is one of the two frames where the frameChanged handler stops the animation, so the
    // animation rests there until a change starts it.
    small_->jumpToFrame(3);
    small_->stop();
    flag_->setPicture(flagName(s.language));
    flag_->start();
    // 5. The piece-set lists that fit the board.
    selectPieceLists();
}

void TFormOpt::refreshPreview() {
    const ArtStore& art = main_.art();
    const bool upright = art.upright();
    // Perspective pieces are shown 140 high in a 69-wide label. Flat pieces are shown in a 70 by
    // 70 square.
    const int height = upright ? 140 : 70;
    auto show = [&](QLabel* image, ArtStore::Colour colour, int kind, int x, int y) {
        const QImage picture = art.piece(colour, kind);
        image->setGeometry(x, y, upright ? 69 : height, height);
        // A missing picture clears the label, so the previous set's image does not stay on screen.
        if (picture.isNull()) {
            image->clear();
            return;
        }
        QImage scaled = picture.scaledToHeight(height, Qt::SmoothTransformation);
        if (upright) {
            // Upright pictures are drawn with a key colour for their background.
            scaled = scaled.convertToFormat(QImage::Format_ARGB32);
            const QRgb key = qRgb(0xD5, 0xCA, 0xAF);
            for (int py = 0; py < scaled.height(); ++py) {
                auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(py));
                for (int px = 0; px < scaled.width(); ++px)
                    if ((line[px] & 0xFFFFFF) == (key & 0xFFFFFF)) line[px] = 0;
            }
        }
        image->setPixmap(QPixmap::fromImage(scaled));
    };
    if (upright) {
        show(image2_, ArtStore::White, 6, 165, 140);
        show(image3_, ArtStore::Black, 5, 265, 140);
    } else {
        show(image2_, ArtStore::White, 6, 200, 200);
        show(image3_, ArtStore::Black, 5, 260, 200);
    }
}

void TFormOpt::startSmall() {
    small_->start();
}

void TFormOpt::ComboBoxfHodChange(int item) {
    startSmall();
    // Item 1 stores 1 and item 0 stores 2, in both the settings and the session's option.
    main_.settings().firstMove = item == 1 ? 1 : 2;
    main_.session().colourOption = item == 1 ? 1 : 2;
}

void TFormOpt::ComboBoxItMaxChange(int item) {
    startSmall();
    const int level = levelOfItem(item);
    main_.settings().level = level;
    itMax_->setToolTip(levelHint(level));
    GameSession& session = main_.session();
    // The level option is always stored. The active level changes only under the condition below.
    session.levelOption = level;
    // A running single game against the computer plays on at the new level.
    if (session.mode == ModeSingle && !session.networkGame) session.level = level;
}

void TFormOpt::ComboBoxTemaChange(int item) {
    startSmall();
    // applyThemeColours reads the theme back from the main form's settings, so it runs after
    // applyTheme.
    main_.applyTheme(item == 1 ? 1 : 0);
    applyThemeColours();
    refreshPreview();
}

void TFormOpt::CheckBoxSoundClick(bool on) {
    startSmall();
    main_.settings().sound = on;
}

void TFormOpt::CheckBoxVoiceClick(bool on) {
    startSmall();
    main_.settings().voice = on;
}

void TFormOpt::CheckBoxShowTimeClick(bool on) {
    startSmall();
    main_.settings().showTime = on;
}

void TFormOpt::CheckBoxRainClick(bool on) {
    startSmall();
    main_.settings().rain = on;
    // The rain sound plays only while the menu screen is shown, even when the option is switched
    // on elsewhere.
    main_.sounds().setRain(on && main_.session().menuScreenShown);
}

void TFormOpt::ComboBoxBoardChange(int item) {
    startSmall();
    Settings& s = main_.settings();
    const int oldBoard = s.board;
    const int oldSet = s.pieceSet;
    const bool wasUpright = isPerspectiveStyle(oldBoard);
    const bool upright = isPerspectiveStyle(item);
    // Crossing between flat and perspective boards takes the first set of the other kind.
    int set = oldSet;
    // Worked example: from a flat board with set 3 to a perspective board gives set 11. From
    // perspective set 15 to a flat board gives set 1.
    if (upright != wasUpright) set = upright ? 11 : 1;
    main_.applyBoardAndPieces(item, set);
    // s refers to the live settings, so this reads the state that applyBoardAndPieces has just
    // produced.
    if (upright && main_.settings().pieceSet < 11) {
        // The upright pieces could not be loaded: the board and set of before come back.
        main_.applyBoardAndPieces(oldBoard, oldSet);
    }
    // Puts the list back on the board actually in use, which after a fallback is the old board.
    board_->setCurrentIndex(s.board);
    selectPieceLists();
    refreshPreview();
    ok_->update();
}

void TFormOpt::ComboBoxFig2DChange(int item) {
    // An index below 0 is the blank selection of the disabled list, so it is ignored.
    if (item < 0) return;
    startSmall();
    // Item 0 selects set 1. The board is left unchanged.
    main_.applyBoardAndPieces(main_.settings().board, item + 1);
    selectPieceLists();
    refreshPreview();
    ok_->update();
}

void TFormOpt::ComboBoxFig3DChange(int item) {
    if (item < 0) return;
    startSmall();
    const Settings& s = main_.settings();
    const int oldBoard = s.board;
    const int oldSet = s.pieceSet;
    main_.applyBoardAndPieces(s.board, item + 11);
    // s is a reference, so this sees the set after the attempt. Below 11 means the perspective set
    // did not take, and the previous board and set are restored.
    if (s.pieceSet < 11) main_.applyBoardAndPieces(oldBoard, oldSet);
    board_->setCurrentIndex(s.board);
    selectPieceLists();
    refreshPreview();
    ok_->update();
}

void TFormOpt::ComboBoxLangChange(int item) {
    // Clamped so an item outside the four languages still stores a valid language.
    main_.settings().language = std::clamp(item, 0, 3);
    flag_->setPicture(flagName(main_.settings().language));
    main_.applyLanguage();
    small_->start();
    flag_->start();
}

void TFormOpt::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormOpt::hideEvent(QHideEvent* event) {
    small_->clear();
    // The animations are emptied on hide and close. firstPaint loads their pictures again on the
    // next show.
    flag_->clear();
    QDialog::hideEvent(event);
}

void TFormOpt::closeEvent(QCloseEvent* event) {
    small_->clear();
    flag_->clear();
    QDialog::closeEvent(event);
}

void TFormOpt::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape only closes the dialog. Every change has already been written to the settings, so
        // nothing is undone.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormOpt::paintEvent(QPaintEvent*) {
    // A vertical gradient from colour 19 to colour 20, one line per pixel row, each channel
    // moving linearly and rounded.
    QPainter painter(this);
    const int theme = main_.settings().theme;
    const QColor top = themeColour(theme, 19), bottom = themeColour(theme, 20);
    const int h = height();
    for (int y = 0; y < h; ++y) {
        // t goes from 0 at the top row to 1 at the bottom row. For h = 337, row 168 gives t = 0.5,
        // so a red channel from 0 to 200 becomes 100.
        const double t = h > 1 ? double(y) / (h - 1) : 0;
        const QColor c(qRound(top.red() + (bottom.red() - top.red()) * t),
                       qRound(top.green() + (bottom.green() - top.green()) * t),
                       qRound(top.blue() + (bottom.blue() - top.blue()) * t));
        painter.setPen(c);
        painter.drawLine(0, y, width() - 1, y);
    }
}

}  // namespace chess
