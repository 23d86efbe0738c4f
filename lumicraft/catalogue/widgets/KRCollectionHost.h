#pragma once

class KRBaseCollectionViewController;
class KRBaseCollectionViewItem;
class QWidget;

// The selection screens' collections sit in host views of their interface files.
namespace KRCollectionHost {
// A new collection controller with that item painter (taken over), filling the host view.
KRBaseCollectionViewController* addCollection(KRBaseCollectionViewItem* itemPrototype, QWidget* host);
}  // namespace KRCollectionHost
