// The ten best players of the online tournament, one row each with place, nick, country, city,
// sex and rating, and the number of players under them.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QTableWidget;
class QToolButton;

namespace chess {

class TournamentClient;

class TFormTourTop10 : public QDialog {
    Q_OBJECT

  public:
    explicit TFormTourTop10(TournamentClient& tour, QWidget* parent = nullptr);

    // Asks the service for the list and the count; the rows fill when they come.
    void FormShow();
    // The picture button reads the lists again; it comes back ten seconds later.
    void ImageClick();

    QTableWidget* grid() const { return grid_; }
    QLabel* totalLabel() const { return total_; }
    QToolButton* image() const { return image_; }
    QTimer& timer1() { return timer1_; }
    bool busy() const { return pending_ > 0; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void readLists();

    TournamentClient& tour_;
    QLabel* header_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* total_ = nullptr;
    QToolButton* image_ = nullptr;
    QTimer timer1_;
    int pending_ = 0;
};

}  // namespace chess
