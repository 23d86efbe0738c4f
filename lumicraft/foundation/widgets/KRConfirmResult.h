#pragma once

// The answers of the named confirmations.
enum KRConfirmResult : int {
    KRConfirmResultCancel = 1,
    KRConfirmResultSave = 2,
    KRConfirmResultDontSave = 3,
    KRConfirmResultOverwrite = 4,
    KRConfirmResultDelete = 5,
    KRConfirmResultRetry = 6,
};
