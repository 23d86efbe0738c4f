#pragma once

// What a page tells the edit area that shows it. Not owned by the page.
class KRPageDelegate
{
public:
    virtual ~KRPageDelegate() = default;

    // The page was scrolled (its frame origin moved).
    virtual void pageDidScroll() = 0;
};
