#pragma once
// Where the group pickers get their rows and their preselection: the web copy
// of the group file or the delivered copy; the group tool's answer or, when it
// knows none, a guess from the network ranges. Every outside look-up is a seam
// passed in, so the order of the fallbacks runs without a window, a web server
// or a group tool, and on any thread.
//
// The work is a short sequence of steps, each of which may wait (a tool run, a
// web request). A caller runs them one by one (runNextStep) and can stop
// between two of them, or run them all (runAll).
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "groups/LocalGroups.h"

// A copy of the group file as it came: its bytes, which the list keeps and
// reads without turning them into text. A source that has text gives it as
// it is (it becomes UTF-8).
class GroupFileCopy {
public:
    GroupFileCopy() = default;
    GroupFileCopy(QByteArray bytes) : m_bytes(std::move(bytes)) {}  // NOLINT: implicit
    GroupFileCopy(const QString& text) : m_bytes(text.toUtf8()) {}  // NOLINT: implicit
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A group and subgroup by name; the group is empty when none is known.
struct GroupPick {
    QString group;
    QString subgroup;
};

// The look-ups the choice needs. A seam left empty is never called and counts
// as a look-up that found nothing.
struct GroupSourceSeams {
    // Asks the group tool for the machine's group; an empty group when it
    // knows none.
    std::function<GroupPick()> askGroupTool;
    // The web copy of the group file as served; empty when there is no answer.
    std::function<GroupFileCopy()> fetchWebCopy;
    // The copy of the group file delivered with the application; empty when
    // it is missing.
    std::function<GroupFileCopy()> readDeliveredCopy;
    // The machine's own IPv4 addresses that may match a network range.
    std::function<QStringList()> localAddresses;

    // The application's own sources: the group tool, the organisation's web
    // server, the delivered file and the network interfaces.
    static GroupSourceSeams Real();
};

// Which copy of the group file filled the list.
enum class GroupListSource {
    NotChosen,      // only the current group was looked up
    WebCopy,        // the web copy
    DeliveredCopy,  // the delivered copy (an empty list when it is missing too)
};

// Why the web copy was not used.
enum class WebCopyMiss {
    None,      // it was used, or the list was not chosen
    NoAnswer,  // no text came back
    NoMarker,  // the text does not begin with the marker line
    NoGroups,  // the marker line is there but no group follows (an empty or
               // cut-off groups section)
    Skipped,   // the caller gave up waiting for it
};

// What named the group to preselect.
enum class PreselectionSource {
    None,           // nothing: no group is preselected
    GroupTool,      // the group tool
    NetworkRanges,  // a network range holding one of the machine's addresses
};

struct GroupSourceResult {
    LocalGroups groups;
    GroupListSource listSource = GroupListSource::NotChosen;
    WebCopyMiss webCopyMiss = WebCopyMiss::None;
    // The group and subgroup to preselect, by name. The name may be missing
    // from the list; then nothing can be selected.
    GroupPick preselect;
    PreselectionSource preselectSource = PreselectionSource::None;
};

class GroupSourceChoice {
public:
    enum class Step {
        AskGroupTool,            // the tool, for the current group
        AskGroupToolAgain,       // once more when it knew none
        FetchWebCopy,            // the web copy of the group file
        FetchWebCopyAgain,       // once more when the first try gave none
        ReadDeliveredCopy,       // the delivered copy when the web gave none
        GuessFromNetworkRanges,  // without a current group: the ranges' guess
        AskGroupToolLast,        // and the tool a last time, which outranks it
        Done,
    };

    // The full choice made when the window opens: the current group, then
    // the list, then the guess when the tool knew no group.
    static GroupSourceChoice FillList(GroupSourceSeams seams);
    // The current group only (the tool, asked again when it knows none), as a
    // new answer file needs it; the list is left as it is.
    static GroupSourceChoice LookUpCurrentGroup(GroupSourceSeams seams);

    Step nextStep() const { return m_next; }
    bool done() const { return m_next == Step::Done; }
    // Runs the next step; nothing once done.
    void runNextStep();
    // Runs the remaining steps. `beforeStep`, when given, is called with each
    // step before it runs; returning false stops there (runAll then returns
    // false and the result holds what the steps so far gave).
    bool runAll(const std::function<bool(Step)>& beforeStep = {});
    // Gives up the web copy: its remaining tries are not made and the
    // delivered copy is read instead, as when the web gave no answer.
    void skipWebCopy();
    // Asked while a copy of the group file is read (a large one takes a
    // while); true gives the reading up. A web copy given up counts as
    // skipped, a delivered copy given up leaves the list empty.
    void setStop(GroupScan::Stop stop) { m_stop = std::move(stop); }

    const GroupSourceResult& result() const { return m_result; }

private:
    GroupSourceChoice(GroupSourceSeams seams, bool fillList);
    // Takes the tool's group when it reports one.
    void takeToolAnswer();
    void askTool(bool again);
    void fetchWeb(bool again);
    void readDelivered();
    void takeList(LocalGroups groups, const QByteArray& bytes, GroupListSource source);
    void guessFromRanges();
    void askToolLast();

    GroupSourceSeams m_seams;
    bool m_fillList;
    Step m_next = Step::AskGroupTool;
    GroupScan::Stop m_stop;
    QByteArray m_fileBytes;  // the copy the list came from, for the ranges
    GroupSourceResult m_result;
};
