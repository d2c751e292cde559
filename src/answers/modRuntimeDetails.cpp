// Placeholder bodies; the answer-file reader, writer and storage replace them.
#include "answers/modRuntimeDetails.h"

namespace modRuntimeDetails {
void AssignRuntimeDetails(const FileItem&) {}
QString BuildAnswerOutput() { return {}; }
void ResetRuntimeDetailsToDefaults() {}
WriteOutcome WriteToRuntimeDataFile() { return {}; }
FileItem GetAnswerPath() { return {}; }
}  // namespace modRuntimeDetails
