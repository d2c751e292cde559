#pragma once
// The main window: one control per answer value, the rules that keep the
// options consistent, and the binding between the controls and the answer
// record. The code is split by concern: frmMainLayout.cpp (controls),
// frmMainEvents.cpp (open, close, quit), frmMainRules.cpp (change handlers and
// the save check), frmMainBinding.cpp (window <-> record), frmMainCommands.cpp
// (file commands), frmMainMenus.cpp (menu bar and toolbar), frmMainHistory.cpp
// (undo and the modified mark), frmMainKnowledge.cpp (help and problems),
// frmMainFiles.cpp (files from outside) and frmMainEnrollment.cpp (the
// enrollment file). Start-up (StartupController) and the group pickers
// (GroupPickers) are objects of their own that the window builds and wires.
#include <QList>
#include <QMainWindow>
#include <QString>
#include <optional>

#include "answers/Problems.h"
#include "answers/RequirementRules.h"
#include "app/Startup.h"
#include "groups/LocalGroups.h"

class App;
class FormHistory;
class GroupPickers;
class StartupController;
class StartupStatus;
class MainMenuBar;
class NotKeptNotice;
class ProblemsButton;
class SettingHelp;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class tbActions;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // The main window of `app`. It joins the application here, once: it becomes
    // the application's window, chosen recent entries open through `app`, and
    // bringing the application forward raises and activates this window.
    // Once shown it runs start-up with `startup` (the group tool, the group
    // file, the version file); without it the window starts nothing and the
    // pickers stay empty until given a list (ShowGroups).
    explicit frmMain(App& app, std::optional<StartupSettings> startup = std::nullopt,
                     QWidget* parent = nullptr);
    ~frmMain() override;

    // The group directory behind the group pickers.
    const LocalGroups& GroupList() const;
    // The text that the preview window shows: as written, and with the
    // console password and the PIN masked (shown until the user asks to see
    // them).
    QString sAnswersContents;
    QString sAnswersMasked;

    // The form's undo history (FormHistory.h).
    FormHistory* History() const { return m_history; }
    // Whether the answers the window shows differ from the document's saved
    // ones; the title's modified mark follows it.
    bool IsModified() const;
    // Opens a file as File > Open does once it is chosen: asks about unsaved
    // changes first, reads it into a fresh record and fills the form. Every
    // road that opens a file (a recent entry among them) comes here.
    bool OpenFile(const FileItem& file);
    // Opens the first of `files` as OpenFile does and tells the user that
    // the others were not opened (one answer file is edited at a time).
    void OpenFiles(const QStringList& files);
    // The files named on the command line: opened once the window is shown.
    void OpenWhenShown(const QStringList& files);
    // Asks "Do you want to save the changes...?" when the document is
    // modified. True when the caller may go on and drop the document (it was
    // saved, the user chose Don't Save, or nothing was modified).
    bool MaybeSave();
    // 1, or how much every place and size was grown for the captions to fit
    // (the form's area is 768 x 584 at 1).
    double LayoutScale() const { return m_layoutScale; }

    // The window's size and place from an earlier run (QWidget::saveGeometry);
    // applied before the window is shown, then kept inside the screens there
    // are now. False when there was none (the window opens centred).
    bool RestorePlacement(const QByteArray& saved);

    // The summary the preview window shows beside the answer text.
    QString sSummaryContents;

    // Window events.
    void Event_Open();
    // Returns true to cancel the close: when unsaved changes are to be kept
    // (the user cancelled, or their save failed).
    bool Event_CancelClose(bool appQuitting);
    // Quits the application once unsaved changes are saved or given up.
    void QuitWhenSaved();
    void cmdQuit_Action();
    // Sizes the window so that the content area gets its full size below the
    // menu bar and toolbars.
    void FitToContent();

    // Hook of the open event, filled in by the recent-file list.
    void SetupRecentFiles();
    // Shows the chosen group list in the pickers and preselects the chosen
    // group while no file was opened and the user has chosen none (start-up
    // chooses them off the GUI thread). The document's saved state and the
    // notes of lines not kept follow the list.
    void ShowGroups(const GroupSourceResult& chosen);

    // Start-up: the window is drawn first; the group tool, the group file and
    // the version file are waited for in a worker while the start-up line
    // tells what is waited for. Only the group pickers wait for it: the form
    // and the file commands can be used at once.
    // True once start-up is complete: the pickers are filled and the update
    // question is answered.
    bool StartupComplete() const;
    // True while File > New still looks up the machine's group in a worker.
    bool GroupLookupRunning() const;

    // Requirement rules.
    void chkSilent_Action();
    void chkInstallBigfix_Action();
    void chkPALIXRun_Action();
    void chkBigfixRun_Action();
    void chkEnroll_Action();
    void chkForceEnrollment_Action();
    void chkCXMultiUser_Action();
    void chkEncryption_Action();
    void chkVLR_Action();
    void SetupRequirements();
    void SetupEncryptionRequirements(bool silent);
    void SetupEnrollmentRequirements(bool silent);
    // False when a required item is empty; `missingItem` then names the last
    // missing one in check order.
    bool RequiredDataEntered(QString& missingItem);
    // Every required item that is empty, in check order.
    QList<RequirementRules::MissingItem> MissingItems() const;
    // Which pickers have a row chosen, for the rules.
    RequirementRules::PickerChoices PickerChoicesFromWindow() const;
    // The check box of a setting and the control of a field the rules name.
    QCheckBox* SettingBox(RequirementRules::Setting setting) const;
    QWidget* FieldControl(RequirementRules::Field field) const;

    // Binding between the controls and the answer records.
    // Fills the controls from the document's saved answers.
    void FillOutForm();
    void UpdateWindowFromRuntimeDetails();
    void UpdateRuntimeDetailsFromWindow();
    // The answer record as the controls show it (values the window does not
    // show are the document's); nothing changes on screen.
    RuntimeDetailsStruct RecordFromWindow() const;
    // `base` with every value the window shows taken from the controls.
    RuntimeDetailsStruct RecordOnto(RuntimeDetailsStruct base) const;
    void ResetWindow();

    // File commands (frmMainCommands.cpp).
    void actNewAnswerFile();
    void actFileOpen();
    // A new, untitled document that starts from a chosen answer file.
    void actNewFromTemplate();
    // Writes the form, without the console password and the PIN, to a file
    // to share as a template; the document stays as it is.
    void actSaveAsTemplate();
    void actFileSave();
    void actSaveAs();
    void actViewAsAnswersTXT();
    // The file chosen in the save dialog; null when it was cancelled.
    FileItem GetNewFile();
    // Saves to the document's file, or asks for one when it has none. True
    // when the answers were written there.
    bool Save();
    // Checks the required items and writes the answers to `target`; true when
    // they were written there.
    bool SaveCurrentFile(const FileItem& target);
    // Checks the required items; shows "Incomplete Data Entered" and puts the
    // keyboard on the first missing item when one is missing.
    bool CheckRequiredItems();
    // Knowing each setting (frmMainKnowledge.cpp): help, marks of values
    // changed from a new file's, and the problems while editing.
    // The problems of the answers the window shows, found as check finds them.
    QList<Problems::Problem> CurrentProblems() const;
    // Whether the control shows another value than a new file gives it.
    bool IsChangedFromDefault(QWidget* control) const;
    // Puts the control back to a new file's value as a click or a choice
    // would (the rules run), as one step of the undo history.
    void ResetToDefault(QWidget* control);
    // Puts the keyboard on the control of the directive at `position`.
    void FocusDirective(int position);
    // Marks and problems follow the form (run after every change).
    void RefreshKnowledge();
    // Menu bar and toolbar wiring (frmMainMenus.cpp).
    MainMenuBar* MenuBar() const;
    // The menu bar's item of that name (a menu's own action for a menu); null
    // when there is none.
    QAction* MenuItem(const QString& name) const;
    QAction* FileMenu() const { return MenuItem(QStringLiteral("FileMenu")); }
    QAction* FileNewAnswerFile() const { return MenuItem(QStringLiteral("FileNewAnswerFile")); }
    QAction* FileOpen() const { return MenuItem(QStringLiteral("FileOpen")); }
    QAction* FileOpenRecent() const { return MenuItem(QStringLiteral("FileOpenRecent")); }
    QAction* FileSave() const { return MenuItem(QStringLiteral("FileSave")); }
    QAction* FileSaveas() const { return MenuItem(QStringLiteral("FileSaveas")); }
    QAction* FileViewasanswerstxt() const {
        return MenuItem(QStringLiteral("FileViewasanswerstxt"));
    }
    QAction* FileGenerateenrollmenttxtfile() const {
        return MenuItem(QStringLiteral("FileGenerateenrollmenttxtfile"));
    }
    QAction* FileQuit() const { return MenuItem(QStringLiteral("FileQuit")); }
    QAction* EditMenu() const { return MenuItem(QStringLiteral("EditMenu")); }
    QAction* EditUndo() const { return MenuItem(QStringLiteral("EditUndo")); }
    QAction* EditRedo() const { return MenuItem(QStringLiteral("EditRedo")); }
    QAction* EditCut() const { return MenuItem(QStringLiteral("EditCut")); }
    QAction* EditCopy() const { return MenuItem(QStringLiteral("EditCopy")); }
    QAction* EditPaste() const { return MenuItem(QStringLiteral("EditPaste")); }
    QAction* EditClear() const { return MenuItem(QStringLiteral("EditClear")); }
    QAction* EditSelectAll() const { return MenuItem(QStringLiteral("EditSelectAll")); }
    QAction* HelpMenu() const { return MenuItem(QStringLiteral("HelpMenu")); }
    QAction* HelpTechnicalDocumentation() const {
        return MenuItem(QStringLiteral("HelpTechnicalDocumentation"));
    }
    // Connects the shared command actions (WindowCommands), which the menus
    // and the toolbar both show, to the window's commands.
    void AddMenuHandlers();
    void Event_EnableMenuItems() {}
    // Runs the toolbar item of that name (letter case aside), as a click on
    // it would; nothing for a divider or an unknown name.
    void tbActions1_Action(const QString& itemName);

    // The enrollment file (frmMainEnrollment.cpp).
    void actGenerateEnrollmentFile();
    // Writes the enrollment line to `target`.
    void UpdateDataFile(const FileItem& target);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The controls, each named as its member (objectName), so that tests
    // and tools find them by name.
    // The area below the menu bar and toolbar that holds every control at a
    // fixed place; 768 x 584 when the window opens (larger by LayoutScale()
    // with a font too large for the captions). It scrolls when the window is
    // smaller.
    QWidget* content = nullptr;
    // The toolbar across the top of the window.
    tbActions* tbActions1 = nullptr;

    // In the status bar: the lines of the opened file that a save will not keep.
    NotKeptNotice* notKeptNotice = nullptr;
    // In the status bar: how many problems the answers have, opening their list.
    ProblemsButton* problemsButton = nullptr;
    // The help, required and changed marks and context menus of the settings.
    SettingHelp* settingHelp = nullptr;

    // Window-level controls.
    QGroupBox* grpRuntime = nullptr;
    QGroupBox* grpEnrollment = nullptr;
    QGroupBox* grpCRYVA = nullptr;
    QPushButton* cmdQuit = nullptr;
    QLabel* lbStarRequired = nullptr;
    QLabel* lblRequired = nullptr;
    QCheckBox* chkVLR = nullptr;

    // Runtime directives.
    QCheckBox* chkSilent = nullptr;
    QCheckBox* chkInstallBigfix = nullptr;
    QCheckBox* chkPALIXRun = nullptr;
    QCheckBox* chkBigfixRun = nullptr;
    QCheckBox* chkDeleteTemporaryAnswerFile = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtpassword = nullptr;
    QAbstractButton* txtpasswordReveal = nullptr;
    QLabel* lblStarusername = nullptr;
    QLabel* lblStarpassword = nullptr;

    // Device enrollment.
    QCheckBox* chkEnroll = nullptr;
    QCheckBox* chkForceEnrollment = nullptr;
    QGroupBox* grpUserAnswers = nullptr;
    QLineEdit* txtRARarID = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* chkCXAffiliated = nullptr;
    QCheckBox* chkCXPrimaryUser = nullptr;
    QCheckBox* chkCXMultiUser = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* popSharedComputerType = nullptr;
    QCheckBox* chkCXOwned = nullptr;
    QCheckBox* chkCXCorlanWork = nullptr;
    QCheckBox* chkCXProhibited = nullptr;
    QCheckBox* chkCXRestricted = nullptr;
    QLabel* lblStarSharedComputerType = nullptr;
    QLabel* lblStarRArarID = nullptr;
    QLabel* lblStarCXGroup = nullptr;
    QLabel* lblStarCXSubgroup = nullptr;
    QComboBox* cboGroup = nullptr;
    QComboBox* cboSubGroup = nullptr;

    // Whole disk encryption.
    QCheckBox* chkEncryption = nullptr;
    QCheckBox* chkForceEncryption = nullptr;
    QCheckBox* chkSupressEncryptionReboot = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* chkCreateBitlockerRecoveryPartition = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtPINorPassword = nullptr;
    QAbstractButton* txtPINorPasswordReveal = nullptr;
    QLabel* lblStarPINorPassword = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtPostEncryptionApp = nullptr;

    void BuildControls();
    void BuildMenuBarAndToolbar();
    void SetTabOrder();
    // Accessible names and descriptions: fields after their labels, group
    // boxes after their own titles, required fields after their red stars.
    void NameControls();
    void ConnectHandlers();
    void BuildKnowledge();
    QString SharedComputerTypeFromWindow() const;
    // Runs the rules of a launch setting whose box changed: a refused box is
    // unchecked again, an accepted one unchecks the boxes it excludes.
    void ApplySettingRules(RequirementRules::Setting changed);

    // The start-up line and the worker behind it, and the window's answers
    // to what start-up hands over.
    void BuildStartup(std::optional<StartupSettings> settings);
    void StartupVersionFetched(const QString& text, const QString& installerUrl);
    void StartupCompleted();
    // File > New's look-up found the machine's group.
    void CurrentGroupFound(const GroupPick& pick);
    // Whether a preselected group may still replace what the pickers show:
    // no file was opened and the user has not chosen a group.
    bool MayPreselect() const;

    // Opens `file` as the document, the question about unsaved changes
    // already answered.
    bool LoadDocument(const FileItem& file);
    // The undo history and the modified mark.
    void ConnectHistory();
    void RecordUserChange(QWidget* control);
    void UpdateModified();
    // The document changed (new, opened, saved): title and history follow.
    void DocumentReplaced();
    // A passing message in the status bar ("Saved to ..."), never cut.
    void ShowStatusMessage(const QString& text, int shownMs);
    // The notes of lines that a save will not keep, shown in the status bar.
    void ShowNotKept();
    QString CaptionOf(QWidget* control) const;
    // Local files dragged over or dropped anywhere on the window, the text
    // fields included, are taken as files to open; true when `event` was one.
    bool TakeFileDrop(QEvent* event);
    void OpenFilesAtStart();

    App& m_app;
    bool m_opened = false;
    bool m_placementRestored = false;
    double m_layoutScale = 1.0;
    QStringList m_filesAtStart;
    StartupController* m_startup = nullptr;
    StartupStatus* m_startupLine = nullptr;
    GroupPickers* m_pickers = nullptr;
    FormHistory* m_history = nullptr;
    // A file was opened, or the user chose a group: no preselection replaces
    // that choice.
    bool m_groupChoiceMade = false;
    // Off while the window is filled from the record: the VLRE question
    // guards the user's own click only.
    bool m_askVlreQuestion = true;
};
