/*
 * Holds every answer as one value type: plain flags that start false and FixedText fields that
 * start empty and cut a longer value at a character boundary to their byte width. RequirementRules
 * reads the flags through member pointers, and the defaulted equality compares whole records at
 * once.
 */
#pragma once
// The one answer record: every value of an answer file. Booleans and text
// fields of fixed width in bytes (longer values are cut when stored).
#include "answers/FixedText.h"

struct RuntimeDetailsStruct {
    bool bSilent = false;
    FixedText<5> sSilentModeErrorNumber;
    FixedText<256> sSilentModeErrorString;
    bool bEnrollment = false;
    bool bForceEnrollment = false;
    bool bEnrollmentComplete = false;
    bool bUserAbortedEnrollment = false;
    bool bEncryption = false;
    bool bForceEncryption = false;
    bool bEncryptionComplete = false;
    bool bUserAbortedEncryption = false;
    bool bInstallBigfix = false;
    bool bBigfixInstalled = false;
    FixedText<256> sUserName;
    FixedText<256> sPassword;
    FixedText<1024> sPostEncryptionApp;
    bool bPALIXRun = false;
    bool bDeleteTemporaryAnswerFile = false;
    FixedText<100> sRARarID;
    FixedText<100> sCXGroup;
    FixedText<100> sCXSubgroup;
    bool bCXAffiliated = false;
    bool bCXPrimaryUser = false;
    bool bCXMultiUser = false;
    FixedText<20> sCXOwned;
    bool bCXCorlanWork = false;
    FixedText<20> sCXProhibited;
    FixedText<20> sCXRestricted;
    bool bRunninginVM = false;
    bool bSharedNoPrimaryUser = false;
    FixedText<100> sSharedResponsibleEmployee;
    FixedText<100> sSharedComputerType;
    bool bBigfixRun = false;
    bool bSupressEncryptionReboot = false;
    FixedText<256> sPinOrPassword;
    bool bCreateBitlockerRecoveryPartition = false;
    bool bVLRE = false;

    // Compares every member in declaration order; text fields compare their stored, already cut
    // text, so two values that differ only beyond a field's width compare equal.
    bool operator==(const RuntimeDetailsStruct&) const = default;
};
