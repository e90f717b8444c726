#pragma once

#include <cstdint>

// The sequence numbers of one connection's requests and which of them a status answers.
// The numbers wrap at 2^32; they are compared as serial numbers, by their distance from the
// newest request sent, so that a count that wraps goes on as before.
class RequestSequence
{
public:
    // As if requests up to `last` had been sent and answered; a connection starts from 0.
    explicit RequestSequence(std::uint32_t last = 0) : sent(last), answered(last) { }

    // The number of the next request.
    std::uint32_t next();
    // True, and counted as the newest answer, when it answers a request sent and not
    // answered yet; an answer to an older request, or to none sent, is left aside.
    bool take(std::uint32_t sequence);
    // Whether that request, sent before, has had its answer or a later one.
    bool isAnswered(std::uint32_t sequence) const;

private:
    std::uint32_t sent;
    std::uint32_t answered;
};
