#pragma once

// How a modal window, sheet or open and save panel ended: OK (the user's choice taken) or
// cancelled. The values are the dialog's own result codes (QDialog::Accepted, QDialog::Rejected).
enum class KRModalResponse : int {
    cancel = 0,
    ok = 1,
};
