// Writes PNG pictures of the program's dialogs in all four languages into a folder, for a person
// to look at: every question kind, the message window, the four records pages and the promotion
// window for flat and upright piece sets, the small controls, and one contact sheet per language.
// A picture that comes out blank, or a text that does not fit its control, is named on the error
// output and fails the run.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QResource>
#include <QTextStream>
#include <cstdio>

#include "gui/colorbutton.h"
#include "gui/dialogscreens.h"
#include "gui/fonts.h"
#include "gui/formdamka.h"
#include "gui/forminfo.h"
#include "gui/formlink.h"
#include "gui/formquest.h"
#include "gui/fwhintwindow.h"
#include "gui/shotcheck.h"
#include "gui/textfader.h"
#include "gui/theme.h"
#include "gui/zarlabel.h"
#include "res/chessres.h"
#include "store/wordtables.h"

namespace {

// The pictures of one language, kept for its contact sheet.
QList<std::pair<QString, QImage>> sheet;

// Grabs a widget, checks the picture (not blank, every text inside its control) and writes it.
bool save(QWidget* widget, const QString& path) {
    const QImage image = widget->grab().toImage();
    const QStringList faults = chess::checkShot(QFileInfo(path).fileName(), widget, image);
    for (const QString& fault : faults) std::fprintf(stderr, "%s\n", qPrintable(fault));
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    sheet.append({QFileInfo(path).completeBaseName(), image});
    return faults.isEmpty();
}

// All pictures of a language on one page, in columns, each under its file name.
bool saveContactSheet(const QString& path) {
    const int columnWidth = 580;
    const int columnHeight = 1500;
    QList<QList<int>> columns{{}};
    int used = 0;
    for (int i = 0; i < sheet.size(); ++i) {
        const int height = sheet[i].second.height() + 22;
        if (used + height > columnHeight && !columns.last().isEmpty()) {
            columns.append(QList<int>());
            used = 0;
        }
        columns.last().append(i);
        used += height;
    }
    QImage page(columnWidth * columns.size(), columnHeight, QImage::Format_RGB32);
    page.fill(QColor(60, 60, 60));
    QPainter painter(&page);
    painter.setPen(Qt::white);
    for (int c = 0; c < columns.size(); ++c) {
        int y = 0;
        for (int i : columns[c]) {
            painter.drawText(c * columnWidth + 4, y + 14, sheet[i].first);
            painter.drawImage(c * columnWidth + 4, y + 18, sheet[i].second);
            y += sheet[i].second.height() + 22;
        }
    }
    painter.end();
    sheet.clear();
    return page.save(path);
}

// The small controls on one panel: labels plain, pressed, with a gradient and rotated; a fader
// half-way between two lines; buttons; and the hint window with its arrow above and below.
std::unique_ptr<QWidget> controlsPanel(int theme) {
    auto panel = std::make_unique<QWidget>();
    panel->resize(560, 330);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, chess::themeColour(theme, 20));
    panel->setPalette(palette);
    const int charset = chess::charsetFor(chess::currentLanguage());

    auto label = [&](const QString& caption, QPoint at, auto setup) {
        auto* l = new chess::TZarLabel(panel.get());
        l->setCharset(charset);
        l->setFontColor(chess::themeColour(theme, 4));
        l->setAutoSize(true);
        l->setCaption(caption);
        setup(l);
        l->move(at);
        return l;
    };
    label(chess::text(chess::Word::Score), QPoint(10, 5), [](chess::TZarLabel*) {});
    label(chess::text(chess::Word::Score), QPoint(10, 60),
          [](chess::TZarLabel* l) { l->setDown(true); });
    label(chess::text(chess::Word::Mate), QPoint(10, 115), [&](chess::TZarLabel* l) {
        l->setFontColor(chess::themeColour(theme, 1));
        l->setColorTo(chess::themeColour(theme, 3));
        l->setGrad(true);
    });
    label(chess::text(chess::Word::Stalemate), QPoint(10, 170), [&](chess::TZarLabel* l) {
        l->setGrad(true);
        l->setAngleGrad(90);
        l->setColorTo(chess::themeColour(theme, 17));
    });
    label(QStringLiteral("V 4.0"), QPoint(250, 5), [](chess::TZarLabel* l) { l->setAngle(45); });
    label(QStringLiteral("V 4.0"), QPoint(420, 5), [](chess::TZarLabel* l) { l->setAngle(-90); });

    auto* fader = new chess::TTextFader(panel.get());
    fader->setGeometry(10, 240, 260, 40);
    setWidgetCharset(fader, charset);
    fader->setTextColour(chess::themeColour(theme, 5));
    fader->setLines({chess::text(chess::Word::Chess), chess::text(chess::Word::ReleaseDate)});
    fader->setActive(true);
    for (int i = 0; i < 1 + 100 / fader->fadeStep(); ++i) fader->step();  // first line in
    for (int i = 0; i < 1 + 50 / fader->fadeStep(); ++i) fader->step();   // half-way to second

    for (int i = 0; i < 2; ++i) {
        auto* button = new chess::ColorButton(chess::text(i ? chess::Word::No : chess::Word::Yes),
                                              panel.get());
        button->setFont(chess::cellHeightFont(QString::fromLatin1(chess::ComicFamily), 24));
        setWidgetCharset(button, charset);
        button->setThemeColours(theme);
        button->setGeometry(290 + 130 * i, 240, 120, 36);
    }

    // The hint windows are windows of their own: drawn onto the panel as pictures.
    for (int i = 0; i < 2; ++i) {
        chess::TFWHintWindow hint;
        hint.setFont(chess::withCharset(
            chess::cellHeightFont(QString::fromLatin1(chess::ComicFamily), 18), charset));
        hint.setColours(chess::themeColour(theme, 13), chess::themeColour(theme, 14),
                        chess::themeColour(theme, 15), chess::themeColour(theme, 16),
                        chess::themeColour(theme, 16));
        hint.setArrowPosition(i ? chess::TFWHintWindow::ArrowPosition::Bottom
                                : chess::TFWHintWindow::ArrowPosition::Top);
        hint.setHint(
            chess::text(i ? chess::Word::HistoryOfNetworkGames : chess::Word::SingleGameWithPc),
            120);
        hint.setArrowOffset(20);
        auto* picture = new QLabel(panel.get());
        picture->setPixmap(hint.grab());
        picture->setGeometry(QRect(QPoint(250 + 150 * i, 95), hint.size()));
    }
    return panel;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: widgets_shots OUT-FOLDER\n");
        return 2;
    }
    chess::initCompiledResources();
    if (!QResource::registerResource(QStringLiteral(CHESS_BIN_DIR "/ZarChess01.rcc")))
        std::fprintf(stderr, "ZarChess01.rcc not found: upright pieces will be missing\n");
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) return 1;

    bool ok = true;
    int written = 0;
    const struct {
        chess::Language language;
        const char* tag;
        int theme;
    } runs[] = {{chess::Language::English, "en", 0},
                {chess::Language::Russian, "ru", 1},
                {chess::Language::German, "de", 0},
                {chess::Language::French, "fr", 1}};
    for (const auto& run : runs) {
        chess::setCurrentLanguage(run.language);
        chess::setCurrentTheme(run.theme);
        const QString tag = QString::fromLatin1(run.tag);
        for (int kind : chess::questionKinds()) {
            auto form = chess::makeQuestForScreenshot(kind);
            ok &= save(
                form.get(),
                out.filePath(
                    QStringLiteral("quest-%1-%2.png").arg(kind, 2, 10, QLatin1Char('0')).arg(tag)));
            ++written;
        }
        for (int lines : {1, 3}) {
            auto form = chess::makeLinkForScreenshot(lines);
            ok &= save(form.get(),
                       out.filePath(QStringLiteral("link-%1-%2.png").arg(lines).arg(tag)));
            ++written;
        }
        for (int kind = 1; kind <= 4; ++kind) {
            auto form = chess::makeInfoForScreenshot(kind);
            ok &=
                save(form.get(), out.filePath(QStringLiteral("info-%1-%2.png").arg(kind).arg(tag)));
            ++written;
        }
        for (int set : {1, 5, 11, 24}) {
            auto form = chess::makeDamkaForScreenshot(set, run.theme == 0 ? 2 : 1);
            ok &=
                save(form.get(), out.filePath(QStringLiteral("damka-%1-%2.png").arg(set).arg(tag)));
            ++written;
        }
        auto controls = controlsPanel(run.theme);
        ok &= save(controls.get(), out.filePath(QStringLiteral("controls-%1.png").arg(tag)));
        ++written;
        ok &= saveContactSheet(out.filePath(QStringLiteral("contact-%1.png").arg(tag)));
    }
    std::printf("%d pictures in %s\n", written, qPrintable(out.absolutePath()));
    return ok ? 0 : 1;
}
