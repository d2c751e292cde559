// Placeholder bodies; the page retrieval replaces them.
#include "web/modWebComm.h"

namespace modWebComm {
QString GetWebPage(const QString&, const QString&, bool) { return {}; }
QString GetWebPageUnfiltered(const QString&, bool) { return {}; }
}  // namespace modWebComm
