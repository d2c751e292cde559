#include "groups/GroupSourceChoice.h"

#include <utility>

#include "common/modStrings.h"
#include "groups/IpAddresses.h"
#include "groups/modGrpGlobals.h"
#include "host/modInfo.h"
#include "web/modWebComm.h"

GroupSourceSeams GroupSourceSeams::Real() {
    GroupSourceSeams seams;
    seams.askGroupTool = [] {
        GroupPick pick;
        modGrpGlobals::GetCurrentGroups(pick.group, pick.subgroup);
        return pick;
    };
    seams.fetchWebCopy = [] { return modGrpGlobals::GetWebGroupFilePage(); };
    seams.readDeliveredCopy = [] { return modGrpGlobals::GetPrivateGroupFileContents(); };
    seams.localAddresses = [] {
        const QString text = modInfo::GetAllIpAddresses(false);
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
        if (beforeStep && !beforeStep(m_next)) return false;
        runNextStep();
    }
    return true;
}

void GroupSourceChoice::skipWebCopy() {
    if (m_next != Step::FetchWebCopy && m_next != Step::FetchWebCopyAgain) return;
    m_result.webCopyMiss = WebCopyMiss::Skipped;
    m_next = Step::ReadDeliveredCopy;
}

void GroupSourceChoice::takeToolAnswer() {
    if (!m_seams.askGroupTool) return;
    const GroupPick pick = m_seams.askGroupTool();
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
    const QString text = m_seams.fetchWebCopy();
    const bool marked =
        modWebComm::ValidateConfigFile(text, QString::fromUtf8(modGrpGlobals::kRequiredLine));
    if (marked) {
        // A copy with its marker but without a single group would leave the
        // pickers empty: it counts as no web copy.
        LocalGroups groups;
        groups.LoadAllGroups(text);
        if (groups.Count > 0) {
            m_result.webCopyMiss = WebCopyMiss::None;
            loadList(text, GroupListSource::WebCopy);
            return;
        }
    }
    m_result.webCopyMiss = marked                             ? WebCopyMiss::NoGroups
                           : modStrings::Trim(text).isEmpty() ? WebCopyMiss::NoAnswer
                                                              : WebCopyMiss::NoMarker;
    // The first request can fail while the network is still coming up.
    m_next = again ? Step::ReadDeliveredCopy : Step::FetchWebCopyAgain;
}

void GroupSourceChoice::readDelivered() {
    loadList(m_seams.readDeliveredCopy ? m_seams.readDeliveredCopy() : QString(),
             GroupListSource::DeliveredCopy);
}

void GroupSourceChoice::loadList(const QString& text, GroupListSource source) {
    m_fileText = text;
    m_result.groups = LocalGroups();
    m_result.groups.LoadAllGroups(text);
    m_result.listSource = source;
    // The network ranges only guess when the tool knew no group.
    m_next = m_result.preselect.group.isEmpty() ? Step::GuessFromNetworkRanges : Step::Done;
}

void GroupSourceChoice::guessFromRanges() {
    const QStringList addresses = m_seams.localAddresses ? m_seams.localAddresses() : QStringList();
    GroupPick guess;
    IpAddresses::FindGroupIn(IpAddresses::ReadIpRanges(m_fileText), addresses, guess.group,
                             guess.subgroup);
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
