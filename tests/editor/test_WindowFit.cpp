// The window on any screen and at any font: texts in the status bar that are
// never cut, a window that stays inside the screen (the form scrolls when the
// screen is smaller), its size and place kept between runs, and a layout that
// grows with a larger font.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cstdlib>

#include "LayoutChecks.h"
#include "MainWindowFixture.h"
#include "editor/NotKeptNotice.h"
#include "editor/StartupStatus.h"
#include "editor/WindowPlacement.h"
#include "support/Controls.h"

namespace {
using MainWindowFit = MainWindowFixture;

// The application font made larger for as long as it lives.
class LargerFont {
public:
    explicit LargerFont(double factor) : m_old(QApplication::font()) {
        QFont font = m_old;
        font.setPointSizeF(m_old.pointSizeF() * factor);
        QApplication::setFont(font);
    }
    ~LargerFont() { QApplication::setFont(m_old); }

private:
    QFont m_old;
};

QRect InStatusBar(const frmMain& window, const QWidget* w) {
    return {w->mapTo(window.statusBar(), QPoint()), w->size()};
}

QList<AnswerFileCheck::LineNote> ManyNotes(int count) {
    QList<AnswerFileCheck::LineNote> notes;
    for (int line = 1; line <= count; ++line)
        notes.append({line, QStringLiteral("Unknown%1=x").arg(line),
                      AnswerFileCheck::LineNote::Kind::UnknownKey, QStringLiteral("unknown key")});
    return notes;
}
}  // namespace

// At the designed size, with the longest texts the status bar carries: a
// long host name and "N lines ... will not be kept", side by side.
TEST_F(MainWindowFit, StatusTextsAreElidedInTheMiddleNeverCut) {
    w->resize(w->sizeHint());
    StartupGroups groups;
    groups.choice.listSource = GroupListSource::DeliveredCopy;
    groups.choice.groups.AddGroup(QStringLiteral("Physics"));
    const QString host =
        QStringLiteral("groups-and-subgroups.deployment.it-services.corlan-university.example");
    const QString sourceText = StartupStatus::SourceText(groups, host);
    startupLine()->ShowDone(sourceText);
    named<NotKeptNotice>(*w, "notKeptNotice")
        ->ShowNotes(QStringLiteral("/Users/admin/lab1.txt"), ManyNotes(12));
    QCoreApplication::processEvents();

    ElidedLabel* const labels[] = {startupLine()->lblStartupStatus,
                                   named<NotKeptNotice>(*w, "notKeptNotice")->lblNotKept};
    for (ElidedLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QString full = label->text();
        ASSERT_FALSE(full.isEmpty());
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->toolTip(), full);
        EXPECT_EQ(label->accessibleName(), full);
        const QString shown = label->shownText();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("Abc")));
        // Elided in the middle: the start and the end stay readable.
        EXPECT_EQ(shown.left(3), full.left(3)) << shown.toStdString();
        EXPECT_EQ(shown.right(3), full.right(3)) << shown.toStdString();
        EXPECT_TRUE(InStatusBar(*w, label).right() < w->statusBar()->width());
    }
    EXPECT_EQ(startupLine()->lblStartupStatus->text(), sourceText);
    EXPECT_TRUE(
        named<NotKeptNotice>(*w, "notKeptNotice")->lblNotKept->text().startsWith("12 lines"));
    // Together they are wider than the window: at least one gives way.
    EXPECT_TRUE(labels[0]->shownText() != labels[0]->text() ||
                labels[1]->shownText() != labels[1]->text());
    // Nothing in the status bar covers anything else there.
    const QRect notice = InStatusBar(*w, named<NotKeptNotice>(*w, "notKeptNotice"));
    const QRect details =
        InStatusBar(*w, named<NotKeptNotice>(*w, "notKeptNotice")->cmdNotKeptDetails);
    const QRect startup = InStatusBar(*w, startupLine()->lblStartupStatus);
    EXPECT_FALSE(notice.intersects(startup));
    EXPECT_FALSE(
        details.intersects(InStatusBar(*w, named<NotKeptNotice>(*w, "notKeptNotice")->lblNotKept)));
    EXPECT_TRUE(w->statusBar()->rect().contains(details));

    // "Saved to <path>" with a long path fits the bar, shortened in its middle.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString deep = folder.filePath(QString(120, u'd'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const FileItem target(deep + QStringLiteral("/lab-computer-answers.txt"));
    ASSERT_TRUE(w->SaveCurrentFile(target));
    const QString message = w->statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith("Saved to ")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("answers.txt")) << message.toStdString();
    EXPECT_LT(w->statusBar()->fontMetrics().horizontalAdvance(message), w->statusBar()->width());
    EXPECT_EQ(w->statusBar()->toolTip(), "Saved to " + target.nativePath());
    w->statusBar()->clearMessage();
    EXPECT_EQ(w->statusBar()->toolTip(), "");

    // A short text is shown whole.
    startupLine()->ShowDone(QStringLiteral("Groups: web copy."));
    QCoreApplication::processEvents();
    EXPECT_EQ(startupLine()->lblStartupStatus->shownText(), "Groups: web copy.");
}

TEST(WindowPlacement, FitInsideKeepsTheFrameInsideTheArea) {
    const QRect area(0, 24, 1280, 1000);  // a menu bar of 24 pixels above it
    const struct {
        const char* name;
        QRect frame;
        QRect expected;
    } cases[] = {
        {"inside stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"above the area comes down", {100, -9, 800, 600}, {100, 24, 800, 600}},
        {"left of it comes right", {-50, 100, 800, 600}, {0, 100, 800, 600}},
        {"beyond the bottom right comes back", {900, 700, 800, 600}, {480, 424, 800, 600}},
        {"taller than the area shrinks", {64, -9, 1152, 1043}, {64, 24, 1152, 1000}},
        {"larger both ways fills it", {-10, -10, 2000, 2000}, {0, 24, 1280, 1000}},
        {"on a screen that is gone", {3000, 2000, 800, 600}, {480, 424, 800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = FitInside(c.frame, area);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(area.contains(placed));
    }
}

// The form larger than the screen (a large font makes it so on any screen):
// the window opens inside the available area and the form scrolls, Tab
// bringing each control into view.
TEST(WindowPlacement, OnAScreenSmallerThanTheFormTheWindowFitsAndTheFormScrolls) {
    ScopedDialogs dialogs;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    double factor = 1.0;
    while (factor < 4 && 584 * factor < available.height() * 1.2) factor += 0.25;
    LargerFont font(factor);
    App app;
    frmMain window(app);
    ASSERT_GT(window.sizeHint().height(), available.height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().y() << " " << window.frameGeometry().height();
    auto* scroll = window.findChild<QScrollArea*>("formScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GT(named<QWidget>(window, "content")->height(), scroll->viewport()->height());

    // The last control in Tab order, at the bottom of the form, scrolls into view.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    named<QCheckBox>(window, "chkVLR")->setFocus();
    QTest::keyClick(named<QCheckBox>(window, "chkVLR"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), named<QPushButton>(window, "cmdQuit"));
    QCoreApplication::processEvents();
    const QRect quit(named<QPushButton>(window, "cmdQuit")->mapTo(scroll->viewport(), QPoint()),
                     named<QPushButton>(window, "cmdQuit")->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(quit));
}

// The window's size and place come back from the last run (temporary
// settings here, never the user's), kept inside the screens there are now.
TEST(WindowPlacement, TheLastSizeAndPlaceComeBackInsideTheScreen) {
    ScopedDialogs dialogs;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath("placement.conf"), QSettings::IniFormat);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    App app;
    const QRect last(available.topLeft() + QPoint(30, 40), QSize(420, 300));
    {
        frmMain first(app);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(last);
        QCoreApplication::processEvents();
        settings.setValue("MainWindow/geometry", first.saveGeometry());
    }
    {
        frmMain again(app);
        EXPECT_TRUE(again.RestorePlacement(settings.value("MainWindow/geometry").toByteArray()));
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.geometry(), last);
        // Beyond the screen (a screen that is no longer there).
        again.setGeometry(QRect(available.bottomRight() + QPoint(200, 200), QSize(420, 300)));
        QCoreApplication::processEvents();
        settings.setValue("MainWindow/geometry", again.saveGeometry());
    }
    {
        frmMain moved(app);
        moved.RestorePlacement(settings.value("MainWindow/geometry").toByteArray());
        moved.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&moved));
        EXPECT_TRUE(available.contains(moved.frameGeometry())) << moved.frameGeometry().x();
    }
    frmMain fresh(app);
    EXPECT_FALSE(fresh.RestorePlacement({}));
    EXPECT_FALSE(fresh.RestorePlacement("not a saved geometry"));
}

// With a larger font the form grows as a whole: every caption still fits
// and nothing overlaps.
TEST(MainWindowFonts, WithALargeFontEveryCaptionFitsAndNothingOverlaps) {
    ScopedDialogs dialogs;
    for (const double factor : {1.3, 1.8}) {
        SCOPED_TRACE(factor);
        LargerFont font(factor);
        App app;
        frmMain window(app);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_GT(window.LayoutScale(), 1.0);
        EXPECT_GT(named<QWidget>(window, "content")->width(), 768);
        ExpectNoOverlapAndEveryCaptionFits(window);
    }
}
