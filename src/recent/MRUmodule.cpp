// Placeholder bodies; the recent-file list replaces them.
#include "recent/MRUmodule.h"

namespace MRUmodule {
void SetMRUPersistKey(const QString& key) { sMRUPersitKey = key; }
void SetRecentMernuItem(RecentMenu* menu) { mruFileOpenRecent = menu; }
void MruGetList() {}
void MruRefresh() {}
void MruAdd(const QString&) {}
void MruDelete(const QString&) {}
void MruSaveList() {}
void MruUpdateList(const QString&) {}
void MruReorderArray(int) {}
void MruRemoveFirst() {}
}  // namespace MRUmodule
