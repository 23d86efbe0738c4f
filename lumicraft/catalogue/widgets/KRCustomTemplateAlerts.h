#pragma once

struct WNError;

// The alerts of custom templates that tell the user why the list or a template could not be used:
// the list that did not read, a delete that failed. Main thread only.
namespace KRCustomTemplateAlerts {

// When the last catalogue load found the list of custom templates standing there unread, says so,
// naming the file; nothing otherwise. Queued, so the page that asks opens first.
void alertUnreadListIfAny();
// Tells the user the template was not deleted, and why.
void alertDeleteFailed(const WNError& error);

}  // namespace KRCustomTemplateAlerts
