#pragma once
// The recent-file list: most recent first, kept in a text file in the user's
// preferences folder, shown as the entries of the File menu's "OpenRecent".
// The file is the master copy: every add and delete reloads it first.
#include <QString>
#include <QStringList>

#include "common/FileItem.h"

class MRUAction;

// The "OpenRecent" submenu as the list sees it; the menu bar supplies it.
class RecentMenu {
public:
    virtual ~RecentMenu() = default;
    virtual int count() const = 0;
    virtual void removeAt(int index) = 0;
    virtual void append(const QString& path) = 0;
    virtual void insertFirst(const QString& path) = 0;
};

namespace MRUmodule {
inline QStringList MRU;
// Entries shown after the last rebuild (counted even when no menu is attached).
inline int mNext = 0;
inline RecentMenu* mruFileOpenRecent = nullptr;
// File name of the list in the user's preferences folder.
inline QString sMRUPersitKey;
// Diagnosis only: set when an operation caught an error, never reset.
inline bool bError = false;
inline QString sError;
// Receives the chosen entries (the application object).
inline MRUAction* mruAction = nullptr;

void SetMRUPersistKey(const QString& key);
void SetRecentMernuItem(RecentMenu* menu);
void MruGetList();
void MruRefresh();
void MruAdd(const QString& path);
void MruDelete(const QString& path);
void MruSaveList();
void MruUpdateList(const QString& path);
void MruReorderArray(int index);
void MruRemoveFirst();

// The entries stored in the list's file content: one a line (LF, CR LF or CR),
// trimmed, up to the first empty line and at most 11.
QStringList ParseList(const QByteArray& bytes);
// The list's file; null while no key is set.
FileItem PersistFile();
// The file an entry names: an entry that begins with "/" is a POSIX path (a
// ":" in it is part of a name); any other entry with ":" is a classic path
// "Volume:folder:file". Null when no file item can be made: a relative path,
// or a folder that does not exist.
FileItem EntryToFileItem(const QString& entry);
// "Volume:folder:file" as a POSIX path, empty when it cannot be converted.
// The startup volume maps to "/", any other volume to "/Volumes/<name>"; a
// "/" inside a classic name becomes ":" (how the Finder shows it), and each
// extra ":" climbs one folder. A path starting with ":" is relative: empty.
QString ClassicPathToPosix(const QString& classic, const QString& startupVolume);
}  // namespace MRUmodule
