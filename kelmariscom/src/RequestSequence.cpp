#include "kelmariscom/src/RequestSequence.h"

// Every number is taken by its distance back from the newest request sent, which stays
// right however often the count has wrapped.

std::uint32_t RequestSequence::next()
{
    return ++sent;
}

bool RequestSequence::take(std::uint32_t sequence)
{
    const std::uint32_t unanswered = sent - answered;
    const std::uint32_t back = sent - sequence;
    if (back >= unanswered)
        return false;
    answered = sequence;
    return true;
}

bool RequestSequence::isAnswered(std::uint32_t sequence) const
{
    return sent - answered <= sent - sequence;
}
