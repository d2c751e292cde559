#pragma once
// One user's enrollment facts and their one-line text form, the content of an
// enrollment.txt file.
#include <QString>

#include "answers/FixedText.h"
#include "answers/RuntimeDetails.h"

class clsEnrollmentData {
public:
    // A plain value record; a new one has every text empty and every flag false.
    struct EnrollmentDataStruct {
        FixedText<50> CX_SEE_Set_On;
        FixedText<256> CX_SEE_LoggedInUser;
        FixedText<100> RARarID;
        FixedText<100> CX_Group;
        FixedText<100> CX_Subgroup;
        bool CX_Affiliated = false;
        bool CX_Primary_User = false;
        bool CX_Multi_User = false;
        FixedText<20> CX_Owned;
        bool CX_Corlan_Work = false;
        FixedText<20> CX_Prohibited;
        FixedText<20> CX_Restricted;
        FixedText<100> Bigfix_Computer_ID;
        bool Running_in_VM = false;
        bool Shared_No_Primary_User = false;
        FixedText<100> Shared_Responsible_Employee;
        FixedText<100> Shared_Computer_Type;
        bool VLRE = false;

        bool operator==(const EnrollmentDataStruct&) const = default;
    };

    // The enrollment values of an answer record. The time stamp, the console
    // user and the BigFix computer ID are left empty.
    EnrollmentDataStruct TranslateRuntimeDetailsToEnrollmentData(
        const RuntimeDetailsStruct& details) const;
    // The enrollment line: every field as key, value and "|", values exactly as
    // stored, flags as "True"/"False"; no line end.
    QString BuildDataFileLine(const EnrollmentDataStruct& record) const;
};

using EnrollmentDataStruct = clsEnrollmentData::EnrollmentDataStruct;
