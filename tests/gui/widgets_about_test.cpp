#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "gui/colorbutton.h"
#include "gui/formabout.h"
#include "gui/textfader.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

struct LanguageGuard {
    Language saved = currentLanguage();
    ~LanguageGuard() { setCurrentLanguage(saved); }
};

}  // namespace

// In every language the About window names the program and its version, runs the fader over its
// own lines and lists every piece the program ships from others with its licence, all inside the
// window.
TEST(FormAbout, NamesTheProgramAndCreditsWhatItShipsInEveryLanguage) {
    LanguageGuard guard;
    for (Language language :
         {Language::English, Language::Russian, Language::German, Language::French}) {
        setCurrentLanguage(language);
        TFormAbout window(TFormAbout::About);
        window.prepare();
        EXPECT_FALSE(TFormAbout::version().isEmpty());
        EXPECT_TRUE(window.subtitle()->text().contains(TFormAbout::version()));
        EXPECT_TRUE(window.fader()->active());
        EXPECT_EQ(window.fader()->lines(), window.faderLines());
        EXPECT_TRUE(window.faderLines().contains(text(Word::AboutRights)));
        const QString credits = window.credits()->text();
        for (const char* shipped :
             {"espeak-ng", "GPL 3", "famfamfam", "Comic Neue", "Liberation",
              "SIL Open Font License 1.1", "DejaVu", "Bitstream", "Qt 6", "LGPL 3"})
            EXPECT_TRUE(credits.contains(QLatin1String(shipped))) << shipped;
        // The credits are not cut: their wrapped height fits the label, and the button follows.
        const QRect needed = QFontMetrics(window.credits()->font())
                                 .boundingRect(QRect(0, 0, window.credits()->width(), 10000),
                                               Qt::AlignLeft | Qt::TextWordWrap, credits);
        EXPECT_LE(needed.height(), window.credits()->height());
        EXPECT_LE(window.credits()->geometry().bottom(), window.okButton()->y());
        EXPECT_LE(window.okButton()->geometry().bottom(), window.height());
    }
}

// The fader cycles through the dedication's lines; the window opens modally and the sound hook
// runs once, on the first paint.
TEST(FormAbout, DedicationFadesItsLinesAndTheFirstPaintCallsTheHookOnce) {
    TFormAbout window(TFormAbout::Dedication);
    EXPECT_EQ(window.faderLines().size(), 3);
    EXPECT_EQ(window.credits(), nullptr);
    int paints = 0;
    window.onFirstPaint = [&] { ++paints; };
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        window.repaint();
        EXPECT_TRUE(window.isModal());
        TTextFader* fader = window.fader();
        while (fader->lineIndex() < 1) fader->step();
        EXPECT_EQ(fader->currentText(), window.faderLines().at(1));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    window.exec();
    EXPECT_EQ(paints, 1);
}
