// The passport window TFormServerInfo ("Passport"): the identity that the chat and the world top
// ten show — nick, country (continent and country with its flag), city and sex — kept in the
// settings. Lamps beside the nick and the city show whether they may be sent; the window does not
// close while either is bad.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace chess {

class ColorButton;
struct Settings;

class TFormServerInfo : public QDialog {
    Q_OBJECT

  public:
    explicit TFormServerInfo(Settings& settings, QWidget* parent = nullptr);
    ~TFormServerInfo() override;

    // Captions, lists and edits from the passport, as on show.
    void FormShow();
    // The lamp colour of a verdict of the text check: 1 red, 2 yellow, 3 green.
    static QString lampName(int verdict);

    void ComboBox1Change(int continentItem);  // continent
    void ComboBox2Change(int countryItem);    // country
    void ComboBox3Change(int sexItem);        // sex
    // "Close": true when the window closed; false, with the focus on the bad edit, when refused.
    bool Button1Click();

    QLineEdit* edit1() const { return edit1_; }
    QLineEdit* edit2() const { return edit2_; }
    QComboBox* comboBox1() const { return continent_; }
    QComboBox* comboBox2() const { return country_; }
    QComboBox* comboBox3() const { return sex_; }
    ColorButton* button1() const { return close_; }
    QString nickLamp() const { return nickLamp_; }
    QString cityLamp() const { return cityLamp_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  public slots:
    void reject() override;

  private:
    bool mayClose();
    void fillCountries(int continent);
    void textChanged();

    Settings& settings_;
    QLabel* labels_[4];
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QComboBox* continent_;
    QComboBox* country_;
    QComboBox* sex_;
    QLabel* lamp1_;
    QLabel* lamp2_;
    ColorButton* close_;
    QString nickLamp_;
    QString cityLamp_;
    bool filling_ = false;
};

}  // namespace chess
