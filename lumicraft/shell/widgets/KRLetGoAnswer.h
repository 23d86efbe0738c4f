#pragma once

#include <functional>
#include <utility>

// How the save question ended for a step that would let the design being edited go (leave the edit
// page, open another design), as the step needs it to tell the user the true reason it stopped.
enum class KRLetGoAnswer {
    letGo,              // nothing to save, saved, or the user chose not to save: the step goes on
    kept,               // the user cancelled the question or the save panel: the design stays
    saveFailed,         // the save the user chose failed and its alert said why: the design stays
    otherQuestionOpen,  // another step's question is open, or the save it chose is being written:
                        // nothing was asked
    noMainView,         // there is no main view to show the step in: nothing was asked
};

// An answer that runs go on letGo and hands any other answer to declined, when there is one.
inline std::function<void(KRLetGoAnswer)> KRWhenLetGo(std::function<void()> go,
                                                      std::function<void(KRLetGoAnswer)> declined = {})
{
    return [go = std::move(go), declined = std::move(declined)](KRLetGoAnswer answer) {
        if (answer == KRLetGoAnswer::letGo)
            go();
        else if (declined)
            declined(answer);
    };
}
