/*
 * Edits the player's profile, which holds a nick, a continent and country, a city and a sex, and
 * writes every change straight into the shared Settings. showEvent calls FormShow, which fills the
 * combos in the current language and loads the stored values while filling_ blocks writes, then
 * runs textChanged once to sync the edits and lamps. Combo choices go through the activated
 * handlers, and typing goes through eventFilter and then textChanged. mayClose guards each way of
 * closing, so the dialog cannot close while the nick or the city is judged bad.
 */
#include "formserverinfo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "colorbutton.h"
#include "countrytables.h"
#include "dialogplacement.h"
#include "fonts.h"
#include "store/settings.h"
#include "store/textcheck.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

namespace {

constexpr int Width = 400;
constexpr int LabelX = 14;
constexpr int LabelWidth = 110;
constexpr int FieldX = 130;
constexpr int FieldWidth = 220;
constexpr int LampX = 358;
constexpr int RowHeight = 28;
constexpr int RowPitch = 40;

}  // namespace

TFormServerInfo::TFormServerInfo(Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    const QFont labelFont = cellHeightFont(QString::fromLatin1(ComicFamily), 21);
    const QFont fieldFont = cellHeightFont(QString::fromLatin1(ArialFamily), 18);
    // Rows: nick, country (continent and country), city, sex.
    const int rowY[4] = {14, 14 + RowPitch, 14 + 3 * RowPitch, 14 + 4 * RowPitch};
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setFont(labelFont);
        labels_[i]->setGeometry(LabelX, rowY[i], LabelWidth, RowHeight);
    }
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(NickCapacity);
    edit1_->setGeometry(FieldX, rowY[0], FieldWidth, RowHeight);
    continent_ = new QComboBox(this);
    continent_->setObjectName(QStringLiteral("ComboBox1"));
    continent_->setGeometry(FieldX, rowY[1], FieldWidth, RowHeight);
    country_ = new QComboBox(this);
    country_->setObjectName(QStringLiteral("ComboBox2"));
    country_->setGeometry(FieldX, rowY[1] + RowPitch, FieldWidth, RowHeight);
    country_->setIconSize(QSize(16, 11));
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    // The settings file keeps ten characters of the city.
    edit2_->setMaxLength(CityCapacity);
    edit2_->setGeometry(FieldX, rowY[2], FieldWidth, RowHeight);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("ComboBox3"));
    sex_->setGeometry(FieldX, rowY[3], FieldWidth, RowHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{edit1_, edit2_, continent_, country_, sex_})
        w->setFont(fieldFont);
    lamp1_ = new QLabel(this);
    // The lamps sit at x 358, just right of the fields, which end at 130 + 220 = 350.
    lamp1_->setGeometry(LampX, rowY[0] + 2, 24, 24);
    lamp2_ = new QLabel(this);
    lamp2_->setGeometry(LampX, rowY[2] + 2, 24, 24);
    close_ = new ColorButton(this);
    close_->setObjectName(QStringLiteral("Button1"));
    close_->setFont(cellHeightFont(QString::fromLatin1(ComicFamily), 22));
    // With the sex row at 174, the button sits at y 222 and x 130, and the window is 222 + 34 + 14
    // = 270 high.
    const int buttonY = rowY[3] + RowPitch + 8;
    close_->setGeometry((Width - 140) / 2, buttonY, 140, 34);
    setFixedSize(Width, buttonY + 34 + 14);

    edit1_->installEventFilter(this);
    edit2_->installEventFilter(this);
    connect(edit1_, &QLineEdit::textChanged, this, &TFormServerInfo::textChanged);
    connect(edit2_, &QLineEdit::textChanged, this, &TFormServerInfo::textChanged);
    // QComboBox emits activated only for the user's choices, so the setCurrentIndex calls in
    // FormShow and in the handlers write nothing to the settings.
    connect(continent_, &QComboBox::activated, this, &TFormServerInfo::ComboBox1Change);
    connect(country_, &QComboBox::activated, this, &TFormServerInfo::ComboBox2Change);
    connect(sex_, &QComboBox::activated, this, &TFormServerInfo::ComboBox3Change);
    connect(close_, &QPushButton::clicked, this, &TFormServerInfo::Button1Click);
}

TFormServerInfo::~TFormServerInfo() = default;

// Only TextGood and TextCyrillic have their own lamps; every other verdict, TextBad included, gets
// the third icon.
QString TFormServerInfo::lampName(int verdict) {
    switch (verdict) {
        case TextGood:
            return QStringLiteral("LampG24");
        case TextCyrillic:
            return QStringLiteral("LampY24");
        default:
            return QStringLiteral("LampR24");
    }
}

void TFormServerInfo::FormShow() {
    // The setText calls below fire textChanged; filling_ makes it return early until all fields
    // are loaded.
    filling_ = true;
    const int theme = currentTheme();
    const int charset = charsetFor(currentLanguage());
    setWindowTitle(text(Word::Passport));
    const Word captions[4] = {Word::PassportNick, Word::PassportCountry, Word::PassportCity,
                              Word::PassportSex};
    for (int i = 0; i < 4; ++i) {
        labels_[i]->setText(text(captions[i]) + QLatin1Char(':'));
        QPalette p = labels_[i]->palette();
        p.setColor(QPalette::WindowText, themeColour(theme, 5));
        labels_[i]->setPalette(p);
        setWidgetCharset(labels_[i], charset);
    }
    close_->setText(text(Word::Close));
    close_->setThemeColours(theme);
    continent_->clear();
    for (Word w : {Word::Europe, Word::Asia, Word::NorthAmerica, Word::SouthAmerica, Word::Oceania,
                   Word::Africa})
        continent_->addItem(text(w));
    sex_->clear();
    sex_->addItem(text(Word::Male));
    sex_->addItem(text(Word::Female));
    for (QComboBox* c : {continent_, country_, sex_}) setWidgetCharset(c, charset);

    edit1_->setText(settings_.nick);
    edit2_->setText(settings_.city);
    const QString code =
        isValidCountryCode(settings_.country) ? settings_.country : QStringLiteral("1-001");
    const int continent = code[0].unicode() - u'0';
    continent_->setCurrentIndex(continent - 1);
    fillCountries(continent);
    // The index is clamped to the last entry. If the list is empty, this becomes -1 and leaves the
    // combo with no selection.
    country_->setCurrentIndex(std::min(code.mid(2).toInt(), int(country_->count()) - 1));
    sex_->setCurrentIndex(settings_.sex == QLatin1Char('W') ? 1 : 0);
    filling_ = false;
    // The one call after loading writes both edits back into the settings and sets both lamps.
    textChanged();
}

void TFormServerInfo::fillCountries(int continent) {
    country_->clear();
    const int language = static_cast<int>(currentLanguage());
    for (const CountryEntry& e : CountryTables::continent(continent))
        country_->addItem(QIcon(QPixmap::fromImage(e.flagImage())), e.name(language));
}

void TFormServerInfo::ComboBox1Change(int item) {
    // The item is clamped to the six continents, and the stored country becomes that continent's
    // first entry, matching the combo, which is reset to item 0.
    const int continent = std::clamp(item, 0, 5) + 1;
    settings_.country = CountryTables::code(continent, 0);
    continent_->setCurrentIndex(continent - 1);
    fillCountries(continent);
    country_->setCurrentIndex(0);
}

void TFormServerInfo::ComboBox2Change(int item) {
    // A negative item is ignored, so the stored country is never built from it.
    if (item < 0) return;
    country_->setCurrentIndex(item);
    settings_.country = CountryTables::code(continent_->currentIndex() + 1, item);
}

void TFormServerInfo::ComboBox3Change(int item) {
    sex_->setCurrentIndex(item == 1 ? 1 : 0);
    // Any item other than 1 is stored as 'M'.
    settings_.sex = item == 1 ? QLatin1Char('W') : QLatin1Char('M');
}

void TFormServerInfo::textChanged() {
    if (filling_) return;
    // The settings change on every keystroke, not on Close, so whatever is typed is kept whichever
    // way the dialog ends.
    settings_.nick = edit1_->text();
    settings_.city = edit2_->text();
    nickLamp_ = lampName(CheckText(settings_.nick, TextKind::Nick));
    cityLamp_ = lampName(CheckText(settings_.city, TextKind::City));
    lamp1_->setPixmap(QPixmap(QStringLiteral(":/icons/%1.png").arg(nickLamp_)));
    lamp2_->setPixmap(QPixmap(QStringLiteral(":/icons/%1.png").arg(cityLamp_)));
}

bool TFormServerInfo::mayClose() {
    // Only TextBad blocks closing; a TextCyrillic verdict lets the dialog close. The nick is
    // checked first, so focus goes to the first bad field.
    if (CheckText(edit1_->text(), TextKind::Nick) == TextBad) {
        edit1_->setFocus();
        return false;
    }
    if (CheckText(edit2_->text(), TextKind::City) == TextBad) {
        edit2_->setFocus();
        return false;
    }
    return true;
}

// Returns whether the dialog closed, so a caller can tell a refused Close from an accepted one.
bool TFormServerInfo::Button1Click() {
    if (!mayClose()) return false;
    accept();
    return true;
}

void TFormServerInfo::reject() {
    // Escape follows the same rule as Close: while a field is bad the dialog stays open and the
    // bad field takes focus.
    if (mayClose()) QDialog::reject();
}

void TFormServerInfo::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TFormServerInfo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edit1_ || watched == edit2_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A character that is bad on its own never gets into the edit.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !keyPassesCheck(typed)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormServerInfo::showEvent(QShowEvent* event) {
    // FormShow runs before centring and the base show, so the texts and values are in place before
    // the window first appears.
    FormShow();
    centreOverMainWindow(this);
    QDialog::showEvent(event);
}

void TFormServerInfo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintThemeGradient(painter, rect(), currentTheme());
}

}  // namespace chess
