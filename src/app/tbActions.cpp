#include "app/tbActions.h"

#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QSvgRenderer>
#include <optional>

#include "app/WindowCommands.h"
#include "common/Folders.h"

namespace {
// The items left to right: a command's button (named by the command's
// toolbar name) or a named divider.
struct ItemDef {
    std::optional<WindowCommand> command;
    const char* dividerName;
};

const ItemDef kItems[] = {
    {WindowCommand::NewAnswerFile, nullptr},
    {WindowCommand::Open, nullptr},
    {std::nullopt, "ToolItem1"},
    {WindowCommand::Save, nullptr},
    {WindowCommand::SaveAs, nullptr},
    {std::nullopt, "ToolItem2"},
    {WindowCommand::GenerateEnrollment, nullptr},
    {WindowCommand::ViewAsAnswers, nullptr},
    {std::nullopt, "ToolItem3"},
    {WindowCommand::TechnicalDocumentation, nullptr},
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

tbActions::tbActions(WindowCommands& commands, QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("tbActions1"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    auto* noHelpTag = new NoHelpTag(this);
    for (const ItemDef& def : kItems) {
        if (!def.command) {
            QAction* divider = addSeparator();
            divider->setObjectName(QString::fromLatin1(def.dividerName));
            divider->setText(QStringLiteral("Untitled"));
            m_items.insert(divider->objectName().toLower(), divider);
            continue;
        }
        // The button shows the action's icon text, the toolbar's caption.
        QAction* item = commands.Action(*def.command);
        addAction(item);
        if (QWidget* button = widgetForAction(item)) button->installEventFilter(noHelpTag);
        m_items.insert(WindowCommands::ToolbarName(*def.command).toLower(), item);
    }
}

QAction* tbActions::Item(const QString& name) const {
    return m_items.value(name.toLower());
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
