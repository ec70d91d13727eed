/*
 * Builds the registration window for the tournament account and runs its single request. Every
 * text change re-checks the nick, city and e-mail with CheckText, sets a lamp beside each field,
 * and enables Create only when all three pass and nothing is pending. For a registered player
 * FormShow shows the stored record with every field disabled; for a new player it keeps or makes a
 * 30-character key and a default country list. Create first writes the local registration file,
 * refusing if one already exists, and then sends the registration. busy_ keeps the window open
 * until the answer returns.
 */
#include "gui/tfaccreate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "gui/countrytables.h"
#include "online/tournamentclient.h"
#include "store/textcheck.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// Picks one icon for answer 3, another for answer 2, and the third for every other answer, 1
// included.
QPixmap lamp(int answer) {
    const char* name = answer == 3 ? "LampG24" : answer == 2 ? "LampY24" : "LampR24";
    return QPixmap(QStringLiteral(":/icons/%1.png").arg(name));
}

// Position i holds continent number i + 1, the numbering that fillCountries and
// CountryTables::code use.
const Word kContinents[] = {Word::Europe,       Word::Asia,    Word::NorthAmerica,
                            Word::SouthAmerica, Word::Oceania, Word::Africa};

}  // namespace

TFAcCreate::TFAcCreate(TournamentClient& tour, QWidget* parent) : QDialog(parent), tour_(tour) {
    setObjectName(QStringLiteral("TFAcCreate"));
    // Makes an edit capped at max characters; every change to it, whether typed or set, re-runs
    // updateLamps.
    auto edit = [this](int max) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(max);
        connect(e, &QLineEdit::textChanged, this, [this] { updateLamps(); });
        return e;
    };
    Edit1 = edit(12);
    Edit2 = edit(15);
    Edit3 = edit(30);
    // The key field is read-only: its text comes only from makeKey or from the stored record.
    Edit4 = new QLineEdit(this);
    Edit4->setReadOnly(true);
    Edit4->setMinimumWidth(300);
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setIconSize(QSize(16, 11));
    ComboBox3 = new QComboBox(this);
    Button2 = new QPushButton(this);
    for (QLabel*& l : labels_) l = new QLabel(this);
    for (QLabel*& l : lamps_) l = new QLabel(this);

    auto* grid = new QGridLayout;
    grid->addWidget(labels_[1], 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(lamps_[0], 0, 2);
    grid->addWidget(labels_[2], 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(ComboBox2, 2, 1);
    grid->addWidget(labels_[3], 3, 0);
    grid->addWidget(Edit2, 3, 1);
    grid->addWidget(lamps_[1], 3, 2);
    grid->addWidget(labels_[6], 4, 0);
    grid->addWidget(Edit3, 4, 1);
    grid->addWidget(lamps_[2], 4, 2);
    grid->addWidget(labels_[4], 5, 0);
    grid->addWidget(ComboBox3, 5, 1);
    grid->addWidget(labels_[5], 6, 0);
    grid->addWidget(Edit4, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labels_[0]);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user's choice, so the country list is rebuilt at index 0 without
    // being triggered again by fillCountries' own setCurrentIndex.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { fillCountries(i + 1, 0); });
    connect(Button2, &QPushButton::clicked, this, &TFAcCreate::Button2Click);
    message = [](const QString&) {};
}

void TFAcCreate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFAcCreate::reject() {
    if (!busy_) QDialog::reject();
}

void TFAcCreate::closeEvent(QCloseEvent* event) {
    if (busy_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

QString TFAcCreate::makeKey() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    QString key;
    for (int i = 0; i < 30; ++i)
        key += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return key;
}

void TFAcCreate::FormShow() {
    setWindowTitle(text(Word::TourMyAccount));
    labels_[0]->setText(QStringLiteral("<b>%1</b>").arg(text(Word::TourMyAccount)));
    labels_[1]->setText(text(Word::PassportNick));
    labels_[2]->setText(text(Word::PassportCountry));
    labels_[3]->setText(text(Word::PassportCity));
    labels_[4]->setText(text(Word::PassportSex));
    labels_[5]->setText(text(Word::Key));
    labels_[6]->setText(text(Word::AccountEMail));
    Button2->setText(text(Word::Create));
    ComboBox3->clear();
    ComboBox3->addItems({text(Word::Male), text(Word::Female)});

    const TZarTour& p = tour_.player;
    if (tour_.registered) {
        Edit1->setText(p.Nick);
        Edit2->setText(p.City);
        Edit3->setText(p.Email);
        Edit4->setText(p.Key);
        ComboBox3->setCurrentIndex(p.Sex == QLatin1Char('W') ? 1 : 0);
        // The stored code gives the continent from its first character and the country index from
        // characters 2 to 4; for example "3x017" gives fillCountries(3, 17).
        fillCountries(p.Country.left(1).toInt(), p.Country.mid(2, 3).toInt());
    } else {
        // When an unregistered player reopens the window, the key and country already shown are
        // kept, so earlier choices survive.
        if (Edit4->text().isEmpty()) Edit4->setText(makeKey());
        if (ComboBox2->count() == 0) fillCountries(1, 0);
    }
    setFieldsEnabled(!tour_.registered);
    updateLamps();
    layout()->activate();
    adjustSize();
}

void TFAcCreate::fillCountries(int continent, int index) {
    // A continent outside 1 to CountryTables::Continents is clamped, so a blank stored code, whose
    // toInt is 0, lands on continent 1.
    continent = qBound(1, continent, CountryTables::Continents);
    const int language = int(currentLanguage());
    ComboBox1->clear();
    for (Word w : kContinents) ComboBox1->addItem(text(w));
    ComboBox1->setCurrentIndex(continent - 1);
    ComboBox2->clear();
    for (const CountryEntry& c : countriesOf(continent))
        ComboBox2->addItem(c.icon(), c.name(language));
    // A negative index, or one past the end, falls back to the first country; for example index 40
    // on a list of 12 selects 0.
    ComboBox2->setCurrentIndex(index >= 0 && index < ComboBox2->count() ? index : 0);
}

void TFAcCreate::setFieldsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, ComboBox1,
                                                      ComboBox2, ComboBox3})
        w->setEnabled(enabled);
}

std::array<int, 3> TFAcCreate::lampAnswers() const {
    return {CheckText(Edit1->text(), TextKind::Nick), CheckText(Edit2->text(), TextKind::City),
            CheckText(Edit3->text(), TextKind::Mail)};
}

void TFAcCreate::updateLamps() {
    const auto a = lampAnswers();
    for (int i = 0; i < 3; ++i) lamps_[i]->setPixmap(lamp(a[i]));
    // Create needs the nick and city rated at least 2, so Cyrillic is allowed there, while the
    // e-mail must be rated 3. The button stays off while a request is out and once the player is
    // registered.
    Button2->setEnabled(!busy_ && !tour_.registered && a[0] >= 2 && a[1] >= 2 && a[2] == 3);
}

void TFAcCreate::Button2Click() {
    if (busy_ || tour_.registered) return;
    // One registration per computer: an existing file is never overwritten.
    if (QFile::exists(tour_.filePath)) {
        message(text(Word::File) + QStringLiteral(" \"") + QFileInfo(tour_.filePath).fileName() +
                QStringLiteral("\" ") + text(Word::AlreadyExists));
        return;
    }
    TZarTour& p = tour_.player;
    p.Nick = Edit1->text();
    p.City = Edit2->text();
    p.Email = Edit3->text();
    p.Key = Edit4->text();
    p.Sex = ComboBox3->currentIndex() == 1 ? QLatin1Char('W') : QLatin1Char('M');
    p.Country = CountryTables::code(ComboBox1->currentIndex() + 1, ComboBox2->currentIndex());
    // The file is written before the service is asked; if writing fails, nothing is sent and the
    // fields stay editable.
    if (!tour_.SaveTournamentPlayer()) {
        message(text(Word::AccountFailedOnDisk));
        return;
    }
    // Date1 is set only after the file has been written.
    p.Date1 = tournamentDate();
    // Until the answer arrives, busy_ blocks closing and, through updateLamps, keeps the Create
    // button off.
    busy_ = true;
    setCursor(Qt::BusyCursor);
    updateLamps();
    tour_.registerPlayer([this, self = QPointer<TFAcCreate>(this)](bool ok) {
        // If the dialog was destroyed before the answer came, the QPointer is null and the answer
        // is dropped.
        if (!self) return;
        busy_ = false;
        unsetCursor();
        // Only a successful registration locks the fields; after a failure they stay editable.
        if (ok) setFieldsEnabled(false);
        updateLamps();
        message(text(ok ? Word::AccountWasCreated : Word::AccountFailedOnServer));
    });
}

}  // namespace chess
