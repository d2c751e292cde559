/*
 * Copies an answer record's enrollment facts into an EnrollmentDataStruct and writes such a record
 * as one line of key=value fields. The two methods are independent of each other. EnrollmentFile
 * translates first, fills the stamp and user fields, then builds the line.
 */
#include "enrollment/clsEnrollmentData.h"

#include <initializer_list>
#include <utility>

#include "answers/Directives.h"

namespace {
// The enrollment line writes its flags as the answer file does.
QString flag(bool value) {
    return Directives::TrueFalseText(value);
}
}  // namespace

EnrollmentDataStruct clsEnrollmentData::TranslateRuntimeDetailsToEnrollmentData(
    const RuntimeDetailsStruct& details) const {
    // Starting from a default record is what leaves the stamp, the user and Bigfix_Computer_ID
    // empty. Every other field is copied one for one from `details`.
    EnrollmentDataStruct record;
    record.RARarID = details.sRARarID;
    record.CX_Group = details.sCXGroup;
    record.CX_Subgroup = details.sCXSubgroup;
    record.CX_Affiliated = details.bCXAffiliated;
    record.CX_Primary_User = details.bCXPrimaryUser;
    record.CX_Multi_User = details.bCXMultiUser;
    record.CX_Owned = details.sCXOwned;
    record.CX_Corlan_Work = details.bCXCorlanWork;
    record.CX_Prohibited = details.sCXProhibited;
    record.CX_Restricted = details.sCXRestricted;
    record.Running_in_VM = details.bRunninginVM;
    record.Shared_No_Primary_User = details.bSharedNoPrimaryUser;
    record.Shared_Responsible_Employee = details.sSharedResponsibleEmployee;
    record.Shared_Computer_Type = details.sSharedComputerType;
    record.VLRE = details.bVLRE;
    return record;
}

// The list order is the order of the line. All 18 fields are written whether empty or not, so the
// line's shape never depends on the record's content.
QString clsEnrollmentData::BuildDataFileLine(const EnrollmentDataStruct& r) const {
    // The installer reads these keys as they are spelled here, spaces and
    // hyphens included.
    const std::initializer_list<std::pair<const char*, QString>> fields = {
        {"CX SEE Set On=", r.CX_SEE_Set_On},
        {"CX SEE Logged-In-User=", r.CX_SEE_LoggedInUser},
        {"RARarID=", r.RARarID},
        {"CX Group=", r.CX_Group},
        {"CX Subgroup=", r.CX_Subgroup},
        {"CX Affiliated=", flag(r.CX_Affiliated)},
        {"CX Primary User=", flag(r.CX_Primary_User)},
        {"CX Multi-User=", flag(r.CX_Multi_User)},
        {"CX Owned=", r.CX_Owned},
        {"CX Corlan Work=", flag(r.CX_Corlan_Work)},
        {"CX Prohibited=", r.CX_Prohibited},
        {"CX Restricted=", r.CX_Restricted},
        {"Bigfix Computer ID=", r.Bigfix_Computer_ID},
        {"Running in VM=", flag(r.Running_in_VM)},
        {"Shared No Primary User=", flag(r.Shared_No_Primary_User)},
        {"Shared Responsible Employee=", r.Shared_Responsible_Employee},
        {"Shared Computer Type=", r.Shared_Computer_Type},
        {"VLRE=", flag(r.VLRE)},
    };
    QString line;
    // Each pair adds key, value and '|', so the line ends in '|'. For example, a record with only
    // RARarID set to X begins "CX SEE Set On=|CX SEE Logged-In-User=|RARarID=X|".
    for (const auto& [key, value] : fields) line += QLatin1String(key) + value + u'|';
    return line;
}
