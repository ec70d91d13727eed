// The records window: the champions' top ten (kind 1), the history of network games (kind 2),
// one club member's totals (kind 3) and the history of games against engines (kind 4). The table
// is drawn as text on an image, one row every 25 pixels, each row first in a shadow colour and
// then in a colour that fades from row to row (blue shades in the first theme, red in the second).
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <vector>

namespace chess {

class ClubTable;
class ColorButton;
class GifAnimation;
class HistoryTable;

class TFormInfo : public QDialog {
    Q_OBJECT

  public:
    static constexpr int RowPitch = 25;
    static constexpr int Rows = 10;

    explicit TFormInfo(QWidget* parent = nullptr);
    ~TFormInfo() override;

    static bool isKnownKind(int kind) { return kind >= 1 && kind <= 4; }
    static QString pictureName(int kind);

    // The tables the pages are read from; they stay owned by the caller. A page whose table is
    // not given shows its rows empty.
    void setTables(const ClubTable* club, const HistoryTable* network, const HistoryTable* engine);
    // The club slot (1-5, or 10 for the online account) that kind 3 describes.
    void setMemberSlot(int slot) { memberSlot_ = slot; }

    // Shows the window modally with page `kind`; an unknown kind shows nothing.
    void showRecords(int kind);
    void setRecordsKind(int kind) { kind_ = kind; }
    int recordsKind() const { return kind_; }

    // Caption, picture, table and size for the current kind, in the current language and theme.
    void prepare();

    // The rows of the current page, one list of column texts per row (ten rows; a free entry is
    // an empty list).
    std::vector<QStringList> rows() const;
    const QImage& tableImage() const { return table_; }
    QRect tableRect() const { return QRect(tablePos_, table_.size()); }
    // The colour of row `row` (0-9) in a theme.
    static QColor rowColour(int theme, int row);

    GifAnimation* picture() const { return picture_; }
    ColorButton* okButton() const { return ok_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage drawTable(const std::vector<QStringList>& rows) const;
    QString caption() const;

    const ClubTable* club_ = nullptr;
    const HistoryTable* network_ = nullptr;
    const HistoryTable* engine_ = nullptr;
    int memberSlot_ = 1;
    int kind_ = 1;
    QImage table_;
    QPoint tablePos_;
    GifAnimation* picture_;
    ColorButton* ok_;
};

}  // namespace chess
