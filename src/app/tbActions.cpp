#include "app/tbActions.h"

#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QSvgRenderer>

#include "common/Folders.h"

namespace {
struct ItemDef {
    const char* name;
    const char* caption;
    const char* icon;  // null for a divider
};

constexpr ItemDef kItems[] = {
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

// Qt gives every tool button its caption as a tooltip; these buttons carry no
// help tag, and the caption is already shown under the icon.
class NoHelpTag : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};
}  // namespace

tbActions::tbActions(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("tbActions1"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    auto* noHelpTag = new NoHelpTag(this);
    for (const ItemDef& def : kItems) {
        const QString name = QString::fromLatin1(def.name);
        if (!def.icon) {
            QAction* divider = addSeparator();
            divider->setObjectName(name);
            divider->setText(QString::fromLatin1(def.caption));
            continue;
        }
        const QString caption = QString::fromLatin1(def.caption);
        QAction* item = addAction(caption);
        item->setObjectName(name);
        // A button shows the icon text, which Qt derives by dropping a
        // trailing "..."; the captions keep theirs.
        item->setIconText(caption);
        item->setIcon(LoadIcon(QString::fromLatin1(def.icon)));
        if (QWidget* button = widgetForAction(item)) button->installEventFilter(noHelpTag);
        connect(item, &QAction::triggered, this, [this, name] { emit Action(name); });
    }
}

QAction* tbActions::Item(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QIcon tbActions::LoadIcon(const QString& fileName) {
    // Keyed by the whole path, so a different resources folder (in tests) is
    // read afresh. Only pictures that loaded are kept.
    static QHash<QString, QIcon> loaded;
    const QString path = Folders::current().resources().child(fileName).nativePath();
    if (path.isEmpty()) return {};
    if (const auto it = loaded.constFind(path); it != loaded.constEnd()) return *it;
    QIcon icon;
    // The drawing of the same name as SVG comes first: Qt's SVG icon engine
    // renders it sharp at any size and screen scale. The renderer is asked
    // first because the engine accepts any file and would paint nothing.
    const QString svgPath = QFileInfo(path).path() + QLatin1Char('/') +
                            QFileInfo(path).completeBaseName() + QStringLiteral(".svg");
    if (QFileInfo::exists(svgPath) && QSvgRenderer(svgPath).isValid()) {
        icon = QIcon(svgPath);
    } else {
        QPixmap picture;
        if (!picture.load(path)) return {};
        icon = QIcon(picture);
    }
    loaded.insert(path, icon);
    return icon;
}
