#pragma once
// The recent-file list: most recent first, kept in a text file in the user's
// preferences folder, shown as the entries of the File menu's "OpenRecent".
#include <QString>
#include <QStringList>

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
inline int mNext = 0;
inline RecentMenu* mruFileOpenRecent = nullptr;
inline QString sMRUPersitKey;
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
}  // namespace MRUmodule
