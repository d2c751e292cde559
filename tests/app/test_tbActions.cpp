/*
 * Tests the action toolbar built from a WindowCommands object. It checks the ten items and
 * dividers in a fixed order, lookup of items by name in any letter case, clicks reaching each
 * action's triggered signal, and the QAction objects it shares with MainMenuBar. It also checks
 * that buttons show no tooltip and how icons are loaded. kItems is the expected table that every
 * test walks in order, and an entry with a null icon stands for a divider. Icons are read from the
 * temporary resources folder that TempFolders sets up. CopyIcons fills that folder with SVG files,
 * and some tests remove or damage files to check the fallbacks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/WindowCommands.h"
#include "app/tbActions.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"

namespace {
// One expected toolbar entry: the name that Item() looks up, the caption the button shows, and the
// PNG name from which SvgName derives the SVG file.
struct ItemDef {
    const char* name;
    const char* caption;
    const char* icon;  // null for a divider
};
// The order must match bar.actions() index by index. The dividers are named ToolItem1 to ToolItem3
// and all carry the caption "Untitled".
const ItemDef kItems[] = {
    {"tiNew", "New File", "FileNew32.png"},
    {"tiOpen", "Open File...", "FileOpen32.png"},
    {"ToolItem1", "Untitled", nullptr},
    {"tiSave", "Save File", "FileSave32.png"},
    {"tiSaveAs", "Save As...", "FileSaveAs32.png"},
    {"ToolItem2", "Untitled", nullptr},
    {"tiGenEnrollmentTXT", "Generate enrollment.txt...", "genEnrollmentFile32.png"},
    {"tiViewAsAnswers", "View answers.txt...", "viewAnswersTXT32.png"},
    {"ToolItem3", "Untitled", nullptr},
    {"tiHelp", "Help", "help32.png"},
};

// The SVG drawing delivered for an item's icon file ("FileNew32.svg" for
// "FileNew32.png").
QString SvgName(const char* icon) {
    // completeBaseName drops only the last suffix, so "genEnrollmentFile32.png" gives
    // "genEnrollmentFile32", and then ".svg" is appended.
    return QFileInfo(QString::fromLatin1(icon)).completeBaseName() + QStringLiteral(".svg");
}

// The delivered icons, copied into the temporary resources folder.
void CopyIcons(const TempFolders& folders) {
    // Dividers are skipped. QFile::copy just returns false when a source file is absent, which
    // leaves that icon out of the folder.
    for (const ItemDef& def : kItems)
        if (def.icon)
            QFile::copy(QStringLiteral(CRYVA_ICON_SOURCE_DIR "/") + SvgName(def.icon),
                        folders.resources().child(SvgName(def.icon)).nativePath());
}

// Clicks the item's button as a user would.
void Click(tbActions& bar, const char* name) {
    // widgetForAction gives null for an action with no widget on the bar. The ASSERT then returns
    // from Click only, while the test goes on.
    QWidget* button = bar.widgetForAction(bar.Item(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(Toolbar, HasItsTenItemsInOrder) {
    TempFolders folders;
    WindowCommands commands(nullptr);
    tbActions bar(commands);
    EXPECT_EQ(bar.objectName(), "tbActions1");
    EXPECT_EQ(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    const QList<QAction*> actions = bar.actions();
    // std::size(kItems) is 10, and this assertion keeps the index loop below from reading past the
    // table.
    ASSERT_EQ(actions.size(), std::size(kItems));
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(kItems[i].name);
        EXPECT_EQ(bar.Item(kItems[i].name), actions[i]);
        EXPECT_EQ(actions[i]->isSeparator(), kItems[i].icon == nullptr);
        // A button shows the icon text; the text is the menu's caption.
        EXPECT_EQ(actions[i]->isSeparator() ? actions[i]->text() : actions[i]->iconText(),
                  kItems[i].caption);
        // The text check runs only where the action's widget is a QToolButton, so dividers skip
        // it.
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(actions[i]))) {
            EXPECT_EQ(button->text(), kItems[i].caption);
        }
        EXPECT_TRUE(actions[i]->isEnabled());
    }
    // Names are found whatever their letter case, as the window's toolbar
    // handler always took them.
    EXPECT_EQ(bar.Item("TISAVE"), bar.Item("tiSave"));
    EXPECT_EQ(bar.Item("toolitem2"), bar.Item("ToolItem2"));
    // "Untitled" is a caption and "FileSave" is a menu item's name, so neither finds anything:
    // lookup goes by toolbar item name only.
    EXPECT_EQ(bar.Item("Untitled"), nullptr);
    EXPECT_EQ(bar.Item("FileSave"), nullptr);
}

TEST(Toolbar, ButtonsRunTheirCommandsAndDividersNothing) {
    TempFolders folders;
    ScopedDialogs dialogs;
    WindowCommands commands(nullptr);
    tbActions bar(commands);
    // The bar must be shown and exposed so that QTest::mouseClick lands on a visible button.
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QStringList run;
    // Each lambda captures the icon text by value when it is connected, so run records button
    // captions. Using &bar as the context ends the connections along with the bar.
    for (QAction* item : bar.actions())
        QObject::connect(item, &QAction::triggered, &bar,
                         [&run, name = item->iconText()] { run << name; });
    QStringList expected;
    for (const ItemDef& def : kItems) {
        // Dividers are clicked too. Their widget must exist, or the ASSERT in Click fails, and
        // clicking it triggers nothing.
        Click(bar, def.name);
        if (def.icon) expected << def.caption;
    }
    EXPECT_EQ(run, expected);
    // Help opens the documentation by itself; the window wires the others.
    EXPECT_EQ(dialogs->openedUrls.size(), 1);
}

// The menus and the toolbar show the same command actions: the menu reads
// its caption (text), the button its own (icon text), and the menus show no
// picture.
TEST(Toolbar, ShowsTheMenusCommandActions) {
    TempFolders folders;
    // The icons are copied before the menus and bar are built, so the shared actions have icons
    // for the isNull check below.
    CopyIcons(folders);
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar menus(app, commands);
    tbActions bar(commands);
    const struct {
        const char* menuItem;
        const char* menuCaption;
        const char* button;
    } shared[] = {
        {"FileNewAnswerFile", "&New Answer File", "tiNew"},
        {"FileOpen", "&Open...", "tiOpen"},
        {"FileSave", "&Save", "tiSave"},
        {"FileSaveas", "Save &As...", "tiSaveAs"},
        {"FileGenerateenrollmenttxtfile", "&Generate enrollment.txt file", "tiGenEnrollmentTXT"},
        {"FileViewasanswerstxt", "&View as answers.txt", "tiViewAsAnswers"},
        {"HelpTechnicalDocumentation", "&Technical Documentation", "tiHelp"},
    };
    for (const auto& item : shared) {
        SCOPED_TRACE(item.button);
        QAction* action = bar.Item(item.button);
        ASSERT_NE(action, nullptr);
        // This compares pointers: the menu and the toolbar hold the very same QAction.
        EXPECT_EQ(menus.Item(item.menuItem), action);
        // The expected text comes from MainMenuBar::MenuCaption applied to the raw caption, so
        // this check follows whatever form that function produces.
        EXPECT_EQ(action->text(), MainMenuBar::MenuCaption(item.menuCaption));
        // For example, the tiSave button reads "Save File" while its menu text comes from "&Save".
        EXPECT_NE(action->iconText(), action->text());
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->isIconVisibleInMenu());
    }
    // Nor do the hidden pictures widen the menus.
    for (const char* name : {"FileMenu", "HelpMenu"}) {
        SCOPED_TRACE(name);
        QMenu* menu = menus.Menu(name);
        const QSize withIcons = menu->sizeHint();
        for (QAction* action : menu->actions()) action->setIcon(QIcon());
        EXPECT_EQ(menu->sizeHint(), withIcons);
    }
}

TEST(Toolbar, ButtonsShowNoHelpTag) {
    TempFolders folders;
    WindowCommands commands(nullptr);
    tbActions bar(commands);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    for (const ItemDef& def : kItems) {
        if (!def.icon) continue;
        SCOPED_TRACE(def.name);
        QWidget* button = bar.widgetForAction(bar.Item(def.name));
        ASSERT_NE(button, nullptr);
        // What hovering over the button sends it.
        const QPoint inside(4, 4);
        QHelpEvent hover(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &hover);
        // A shown tooltip would make isVisible true, and its text is printed to help diagnose the
        // failure.
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        // Hiding between buttons stops one item's tooltip from carrying over into the next item's
        // check.
        QToolTip::hideText();
    }
}

TEST(Toolbar, ShowsTheDeliveredIconsAndKeepsThem) {
    TempFolders folders;
    CopyIcons(folders);
    {
        WindowCommands commands(nullptr);
        tbActions bar(commands);
        for (const ItemDef& def : kItems) {
            SCOPED_TRACE(def.name);
            const QIcon icon = bar.Item(def.name)->icon();
            EXPECT_EQ(icon.isNull(), def.icon == nullptr);
            if (def.icon) {
                // Asking for 32 and 64 pixels must give exactly those sizes. A bitmap-only icon
                // would stop at its own 32-pixel size.
                EXPECT_EQ(icon.pixmap(32).size(), QSize(32, 32));
                // Drawn from the SVG, so a 2x screen gets a full-size picture
                // rather than a 32-pixel one.
                EXPECT_EQ(icon.pixmap(64).size(), QSize(64, 64));
            }
        }
    }
    // Loaded once for the run: later toolbars do not read the files again.
    for (const QString& name : QDir(folders.resources().nativePath()).entryList(QDir::Files))
        QFile::remove(folders.resources().child(name).nativePath());
    // Every file in the resources folder is gone by now, yet the new bar still has the Help icon,
    // so loaded icons outlive a single toolbar.
    WindowCommands laterCommands(nullptr);
    tbActions later(laterCommands);
    EXPECT_FALSE(later.Item("tiHelp")->icon().isNull());
}

TEST(Toolbar, AMissingOrUnreadableIconLeavesAWorkingButtonWithoutAPicture) {
    TempFolders folders;
    CopyIcons(folders);
    // One icon is missing and one holds bytes that no image reader accepts; both must load as a
    // null icon.
    QFile::remove(folders.resources().child("FileOpen32.svg").nativePath());
    TestFiles::WriteBytes(folders.resources().child("FileSave32.svg").nativePath(),
                          "not a picture");
    WindowCommands commands(nullptr);
    tbActions bar(commands);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    for (const char* name : {"tiOpen", "tiSave"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bar.Item(name)->icon().isNull());
        // The spy counts triggered signals, so one click gives exactly 1 even without a picture.
        QSignalSpy spy(bar.Item(name), &QAction::triggered);
        Click(bar, name);
        EXPECT_EQ(spy.count(), 1);
    }
    // The neighbouring item still gets its icon, so one failed load does not stop the others.
    EXPECT_FALSE(bar.Item("tiSaveAs")->icon().isNull());
}
// CopyIcons is not called here, so only help32.png exists. tiHelp falls back to the PNG named in
// its entry, and tiNew has neither file.
TEST(Toolbar, UsesThePngOfTheItemsNameWhereNoSvgIsDelivered) {
    TempFolders folders;
    QPixmap picture(32, 32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(folders.resources().child("help32.png").nativePath()));
    WindowCommands commands(nullptr);
    tbActions bar(commands);
    const QIcon icon = bar.Item("tiHelp")->icon();
    ASSERT_FALSE(icon.isNull());
    // The centre pixel (16, 16) of the 32-by-32 picture being dark blue proves the icon came from
    // this very file.
    EXPECT_EQ(icon.pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::darkBlue));
    EXPECT_TRUE(bar.Item("tiNew")->icon().isNull());
}
}  // namespace
