/*
 * Runs the group-source fallbacks as a small state machine. m_next names the step to run, and each
 * step method makes one seam look-up, records it in m_result and picks the following step.
 * FillList goes from the tool to the web copy (two tries), then the delivered copy. Only when no
 * group is known does it go on to the network guess and a last tool ask. LookUpCurrentGroup stops
 * after the tool, and m_fileBytes keeps the chosen copy for the guess.
 */
#include "groups/GroupSourceChoice.h"

#include <utility>

#include "groups/IpAddresses.h"
#include "groups/modGrpGlobals.h"
#include "host/modInfo.h"

namespace {
bool isBlank(const QByteArray& bytes) {
    // Empty bytes count as blank, so an empty answer and one of only blanks and line breaks both
    // become NoAnswer.
    for (const char c : bytes)
        if (!GroupScan::IsBlank(c)) return false;
    return true;
}
}  // namespace

GroupSourceSeams GroupSourceSeams::Real() {
    GroupSourceSeams seams;
    seams.askGroupTool = [] {
        GroupPick pick;
        modGrpGlobals::GetCurrentGroups(pick.group, pick.subgroup);
        return pick;
    };
    seams.fetchWebCopy = [] { return GroupFileCopy(modGrpGlobals::GetWebGroupFileBytes()); };
    seams.readDeliveredCopy = [] {
        return GroupFileCopy(modGrpGlobals::GetPrivateGroupFileBytes());
    };
    seams.localAddresses = [] {
        const QString text = modInfo::GetAllIpAddresses(false);
        // An empty text gives an empty list rather than the single empty string split would
        // return.
        return text.isEmpty() ? QStringList() : text.split(u',');
    };
    return seams;
}

GroupSourceChoice GroupSourceChoice::FillList(GroupSourceSeams seams) {
    return GroupSourceChoice(std::move(seams), true);
}

GroupSourceChoice GroupSourceChoice::LookUpCurrentGroup(GroupSourceSeams seams) {
    return GroupSourceChoice(std::move(seams), false);
}

GroupSourceChoice::GroupSourceChoice(GroupSourceSeams seams, bool fillList)
    : m_seams(std::move(seams)), m_fillList(fillList) {}

void GroupSourceChoice::runNextStep() {
    switch (m_next) {
        case Step::AskGroupTool:
            return askTool(false);
        case Step::AskGroupToolAgain:
            return askTool(true);
        case Step::FetchWebCopy:
            return fetchWeb(false);
        case Step::FetchWebCopyAgain:
            return fetchWeb(true);
        case Step::ReadDeliveredCopy:
            return readDelivered();
        case Step::GuessFromNetworkRanges:
            return guessFromRanges();
        case Step::AskGroupToolLast:
            return askToolLast();
        case Step::Done:
            return;
    }
}

bool GroupSourceChoice::runAll(const std::function<bool(Step)>& beforeStep) {
    while (!done()) {
        // Returning false leaves m_next unchanged, so the same step can still be run later with
        // runNextStep.
        if (beforeStep && !beforeStep(m_next)) return false;
        runNextStep();
    }
    return true;
}

void GroupSourceChoice::skipWebCopy() {
    // Outside the two web steps this does nothing, so a late call cannot undo a web copy already
    // taken.
    if (m_next != Step::FetchWebCopy && m_next != Step::FetchWebCopyAgain) return;
    m_result.webCopyMiss = WebCopyMiss::Skipped;
    m_next = Step::ReadDeliveredCopy;
}

void GroupSourceChoice::takeToolAnswer() {
    if (!m_seams.askGroupTool) return;
    const GroupPick pick = m_seams.askGroupTool();
    // An empty answer leaves any earlier preselection in place, which is how the network guess
    // survives the last ask.
    if (pick.group.isEmpty()) return;
    m_result.preselect = pick;
    m_result.preselectSource = PreselectionSource::GroupTool;
}

void GroupSourceChoice::askTool(bool again) {
    takeToolAnswer();
    // The tool may not be ready on the first ask; a second one is cheap.
    if (!again && m_result.preselect.group.isEmpty())
        m_next = Step::AskGroupToolAgain;
    else
        m_next = m_fillList ? Step::FetchWebCopy : Step::Done;
}

void GroupSourceChoice::fetchWeb(bool again) {
    // Without a web look-up there is nothing to try a second time.
    if (!m_seams.fetchWebCopy) {
        m_result.webCopyMiss = WebCopyMiss::NoAnswer;
        m_next = Step::ReadDeliveredCopy;
        return;
    }
    const QByteArray bytes = m_seams.fetchWebCopy().bytes();
    // Only the first line is looked at for the marker; the list is read once.
    const bool latin1 = !QByteArrayView(bytes).isValidUtf8();
    const bool marked = GroupScan::BeginsWith(bytes, modGrpGlobals::kRequiredLine, latin1);
    if (marked) {
        LocalGroups groups;
        // A read given up through m_stop goes straight to the delivered copy without a second web
        // try.
        if (!groups.ReadGroupFile(bytes, m_stop)) {
            m_result.webCopyMiss = WebCopyMiss::Skipped;
            m_next = Step::ReadDeliveredCopy;
            return;
        }
        // A copy with its marker but without a single group would leave the
        // pickers empty: it counts as no web copy.
        if (groups.Count > 0) {
            m_result.webCopyMiss = WebCopyMiss::None;
            takeList(std::move(groups), bytes, GroupListSource::WebCopy);
            return;
        }
    }
    // Reached for a marked copy with no groups, an unmarked one or a blank one. The first miss
    // leads to FetchWebCopyAgain, the second to ReadDeliveredCopy, and the second miss's reason
    // replaces the first.
    m_result.webCopyMiss = marked           ? WebCopyMiss::NoGroups
                           : isBlank(bytes) ? WebCopyMiss::NoAnswer
                                            : WebCopyMiss::NoMarker;
    // The first request can fail while the network is still coming up.
    m_next = again ? Step::ReadDeliveredCopy : Step::FetchWebCopyAgain;
}

void GroupSourceChoice::readDelivered() {
    const QByteArray bytes =
        m_seams.readDeliveredCopy ? m_seams.readDeliveredCopy().bytes() : QByteArray();
    LocalGroups groups;
    // Given up, the list stays empty.
    groups.ReadGroupFile(bytes, m_stop);
    // The delivered list is taken even when empty or given up, so this step always ends the choice
    // of list.
    takeList(std::move(groups), bytes, GroupListSource::DeliveredCopy);
}

void GroupSourceChoice::takeList(LocalGroups groups, const QByteArray& bytes,
                                 GroupListSource source) {
    m_fileBytes = bytes;
    m_result.groups = std::move(groups);
    m_result.listSource = source;
    // The network ranges only guess when the tool knew no group.
    m_next = m_result.preselect.group.isEmpty() ? Step::GuessFromNetworkRanges : Step::Done;
}

void GroupSourceChoice::guessFromRanges() {
    const QStringList addresses = m_seams.localAddresses ? m_seams.localAddresses() : QStringList();
    GroupPick guess;
    IpAddresses::GuessGroup(m_fileBytes, addresses, guess.group, guess.subgroup, m_stop);
    // The preselection is empty here, since takeList only leads to this step when no group is
    // known.
    m_result.preselect = guess;
    m_result.preselectSource =
        guess.group.isEmpty() ? PreselectionSource::None : PreselectionSource::NetworkRanges;
    m_next = Step::AskGroupToolLast;
}

void GroupSourceChoice::askToolLast() {
    // The tool knows better than the network ranges.
    takeToolAnswer();
    m_next = Step::Done;
}
