#include "cli/KeyCaptions.h"

#include "answers/Directives.h"
#include "answers/modRuntimeDetails.h"

namespace KeyCaptions {
QString Of(const QString& key) {
    const int position = modRuntimeDetails::FindAnswerKey(key);
    if (position < 0) return {};
    // Keys without a control are named for what they record.
    const Directives::Directive& directive = Directives::At(position);
    return directive.HasControl() ? directive.Caption()
                                  : directive.Caption() + QStringLiteral(" (no control)");
}
}  // namespace KeyCaptions
