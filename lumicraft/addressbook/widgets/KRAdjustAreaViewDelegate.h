#pragma once

// What the sender layout editor's area tells the editor.
class KRAdjustAreaViewDelegate
{
public:
    virtual ~KRAdjustAreaViewDelegate() = default;

    // The area was pressed outside the sender boxes.
    virtual void viewDidClick() = 0;
};
