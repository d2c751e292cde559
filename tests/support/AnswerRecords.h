#pragma once
// Answer records that several tests start from, typed once.
#include "answers/RuntimeDetails.h"

// The answer record as a new answer file starts it (set here rather than by
// the answer module, so that tests of it and of its users stand on their own).
inline RuntimeDetailsStruct NewAnswerDefaults() {
    RuntimeDetailsStruct d;
    d.bEnrollment = true;
    d.bEncryption = true;
    d.bDeleteTemporaryAnswerFile = true;
    d.bCXAffiliated = true;
    d.bCXPrimaryUser = true;
    d.sCXOwned = "Yes";
    d.bCXCorlanWork = true;
    d.sCXProhibited = "No";
    d.sCXRestricted = "No";
    d.bCreateBitlockerRecoveryPartition = true;
    return d;
}

// Turns every yes/no answer of the user answers to the opposite of what a new
// answer file holds, and says the computer has more than one user.
inline void SetUserAnswersAwayFromDefaults(RuntimeDetailsStruct& r) {
    r.bCXAffiliated = false;
    r.bCXPrimaryUser = false;
    r.bCXMultiUser = true;
    r.sCXOwned = "No";
    r.bCXCorlanWork = false;
    r.sCXProhibited = "Yes";
    r.sCXRestricted = "Yes";
}
